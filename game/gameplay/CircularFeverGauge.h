// The fever gauge of the in-run screen, and the owner of the fever rules: happy brushes fill it, a
// broken combo empties it, and a full gauge switches the run into fever for a fixed time.
//
// The fill shown on screen (m_fillMaskImg) eases toward a target; the per-frame check that starts
// fever reads the shown fill, so fever starts when the eye sees a full gauge. During fever the fill
// drains from 1 to 0 over m_feverDuration seconds and every fill request is ignored. Fever starts only
// while the game state is InGame. OnFeverStatusChangeAction is raised with true after the start and
// with false when the drain ends.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"
#include "game/UI/ColorGradient.h"
#include "game/core/GameEvents.h"

#include <cstdint>

namespace engine {
class Graphic;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class CircularFeverGauge : public engine::Behaviour {
public:
    // True when fever starts, false when it ends.
    static inline GameEvents::OnFeverStatusChangeAction OnFeverStatusChangeAction;

    // Authored references (optional ones may stay null).
    engine::Image* m_fillMaskImg = nullptr;
    engine::Image* m_fillBackColorImg = nullptr;
    engine::Image* m_iconBackImg = nullptr;
    engine::Image* m_iconAddImg = nullptr;
    engine::Image* m_fillFXImg = nullptr;
    engine::Image* m_feverfillImg = nullptr;
    engine::Graphic* m_feverIconRawImg = nullptr;
    engine::RectTransform* m_feverIconAddRectTfm = nullptr;
    engine::Graphic* m_feverIconAddRawImg = nullptr;
    engine::Text* m_feverTMP = nullptr;
    engine::Text* m_feverAddTxt = nullptr;

    // Authored look and tuning.
    engine::Color m_iconBackColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color m_fillFXColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color m_badColor{1.0f, 0.35f, 0.35f, 1.0f};
    ColorGradient m_fillColorGradient;
    engine::Color m_feverIconAddColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color m_feverAddTxtColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_gaugeDecreaseOnTime = false;
    // Drain per second while idle (fill units).
    float m_gaugeDecreaseSpeed = 0.0f;
    bool m_colorizeIcon = true;
    // Happy brushes for a full gauge; replaced at Awake by perfectHeadCountToTriggerFeverMode.
    int32_t m_incCountToMaxFill = 5;
    float m_fillTweenDuration = 0.5f;
    engine::Ease m_fillTweenEase = engine::Ease::OutQuad;
    // Seconds of fever; replaced at Awake by timeInFeverMode.
    float m_feverDuration = 5.0f;

    // A fill of -1 adds one step (1 / m_incCountToMaxFill); fills clamp at 1. Ignored during fever.
    void UpdateGaugeFill(float newFillAmout, bool instant, bool playFillFX);
    // The broken-combo flash of the two backgrounds.
    void CancelGaugeFX();
    // Back to empty, no fever, every effect at rest.
    void ResetAll();
    // Starts fever now (only in InGame).
    void StartFever();

    // The fill shown on screen, 0..1.
    float fillAmount() const;
    float targetFillAmount() const { return m_targetFillAmount; }
    float feverIncreaseValue() const { return m_feverIncreaseValue; }
    bool feverModeActive() const { return m_feverModeActive; }
    bool inCancelAnimation() const { return m_inCancelAnimation; }
    bool maskFillTweenActive() const { return m_maskFillTweenActive; }
    const engine::Color& currentFillColor() const { return m_currentFillColor; }

    void Awake() override;
    void Update() override;

private:
    void SetFill(float fill);
    void Recolor();
    void ShowFeverOverlays(bool on, bool silent, bool entranceFX);
    void StopEffects();
    void OnFeverDrainEnd();

    float m_feverIncreaseValue = 0.2f;
    bool m_feverModeActive = false;
    engine::Color m_currentFillColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_maskFillTweenActive = false;
    float m_targetFillAmount = 0.0f;
    bool m_inCancelAnimation = false;
    // The fill when there is no fill image to hold it.
    float m_fillValue = 0.0f;

    engine::TweenHandle m_fillTween;
    engine::TweenHandle m_cancelSeq;
    engine::TweenHandle m_fillFXSeq;
    engine::TweenHandle m_feverSeq;
    engine::TweenHandle m_overlaySeq;
    engine::TweenHandle m_feverTitleSeq;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
