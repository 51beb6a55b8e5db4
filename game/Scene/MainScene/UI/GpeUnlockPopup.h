// The popup that shows the next gameplay element filling up after a win (fast progression): the icon of
// the current progression step fills by one part per win; when full, the step is complete and the next
// one begins. Progress lives in the save (progressionStepIndex, levelGpeProgression).
//
// The win panel opens it and calls Init in the same frame. Opening: veil and box come in, 0.5 s, the
// 1 s fill (the label counts in whole percents, halves to even), then the completed title on a full
// step; the continue button shows noThankBtnApparitionDelay seconds after the box is in. Continue shrinks
// the box (m_hideDuration) and, once the popup has gone, raises onPopupClosedAction. A plain popup: the
// back key leaves it open.
#pragma once

#include "engine/core/Event.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "game/UI/AUIPopup.h"
#include "game/core/GameEvents.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class PushButton;
class UIParticleBurst;

class GpeUnlockPopup : public AUIPopup {
public:
    // Raised once the popup has hidden itself after continue.
    static inline GameEvents::onPopupClosedAction onPopupClosedAction;

    static GpeUnlockPopup* Create(engine::RectTransform& layer);

    float m_showDuration = 0.4f;
    float m_hideDuration = 0.4f;
    float m_fillerTimer = 1.0f;

    // Shows the current step's icon and its fill so far.
    virtual void Init();
    // Starts the fill toward the target (the opening starts it too).
    void AnimateFiller();
    virtual void OnClickContinueBtn();

    // The percent label: truncated at rest, rounded (halves to even) while filling.
    static std::string PercentText(float progression, bool rounded);

    float currentProgression() const { return m_currentProgression; }
    float targetProgression() const { return m_targetProgression; }
    float iconFill() const;
    std::string percentText() const;
    bool isCompletedTitleShown() const;
    PushButton* continueBtn() const { return m_continueBtn; }
    // The step shown (progressionStepIndex at Init).
    int32_t stepIndex() const { return m_stepIndex; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Sequence ShowSequence();
    engine::Sequence FillSequence();
    engine::Sequence HideSequence();
    void SetFill(float progression, bool rounded);
    void SetCanClick(bool canClick);

    float m_currentProgression = 0.0f;
    float m_targetProgression = 1.0f;
    float m_progressionInc = 0.0f;
    int32_t m_stepIndex = 0;
    bool m_continuePending = false;
    float m_continueDelay = 0.0f;
    bool m_closing = false;

    engine::Image* m_icon = nullptr;
    engine::Image* m_iconBackground = nullptr;
    engine::GameObject* m_shineGO = nullptr;
    engine::GameObject* m_classicTitleGO = nullptr;
    engine::GameObject* m_titleCompleteGO = nullptr;
    engine::Text* m_completionPercentTxt = nullptr;
    UIParticleBurst* m_completePS = nullptr;
    UIParticleBurst* m_openPS = nullptr;
    PushButton* m_continueBtn = nullptr;
    engine::Image* m_modalImg = nullptr;
    engine::Color m_modalColor;
    engine::RectTransform* m_mainContainerRectTfm = nullptr;
    engine::TweenHandle m_modalTween;
    engine::TweenHandle m_showTween;
    engine::TweenHandle m_fillTween;
    engine::TweenHandle m_hideTween;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
