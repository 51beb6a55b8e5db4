// The win panel's progress bar toward the next item. Each animated win adds a fixed step
// (1 / levelCountToUnlockBonus) to the saved levelGiftProgression; at 100 % the bar completes, the
// saved value goes back to 0 and onAnimationFinishAction reports true so the win panel can offer its
// item. The gauge reward itself is chosen and kept by the win panel; the gauge shows it as itself, in 3D
// on a stage of its own (facing the player, swaying a little), with its icon until that picture is drawn.
//
// SetInstantInitValue prepares the bar for one win panel (current value at once, the next step as the
// target); AnimateGauge plays the fill and ends with one raise of onAnimationFinishAction. Times are
// seconds of game time; the fill width is progression x 100 layout units.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/GameEvents.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class ItemPreviewStage;
class UIParticleBurst;
struct UnlockableContent;

class ItemUnlockGauge : public engine::Behaviour {
public:
    // Raised at the end of AnimateGauge: true when the gauge has just completed.
    static inline GameEvents::onAnimationFinishAction onAnimationFinishAction;

    // Builds the gauge under `parent` (pinned at `anchor`, offset `position`, layout units).
    static ItemUnlockGauge* Create(engine::RectTransform* parent, engine::Vector2 anchor,
                                   engine::Vector2 position);

    // Seconds of the fill animation.
    float m_gaugeTimer = 1.0f;

    // Prepares the gauge for this win panel, showing `preview` (the reward item; null shows a chest).
    void SetInstantInitValue(const UnlockableContent* preview);
    // Plays the fill toward the target, then raises onAnimationFinishAction once.
    void AnimateGauge();
    // Stops a running fill without raising the event.
    void StopAnimation();

    float currentProgression() const { return m_currentProgression; }
    float targetProgression() const { return m_targetProgression; }
    float gaugeInc() const { return m_gaugeInc; }
    bool isAnimating() const;
    std::string percentText() const;
    float fillWidth() const;

    // The reward shows as itself, in 3D, in the disc (its icon until the picture is drawn, or without GL).
    bool isShowingItemPreview() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::Sequence GaugeSequence();
    void ShowPercent(float progression, bool rounded);
    void SetFill(float progression);
    void ShowPreview();
    void UpdatePreview();

    float m_gaugeInc = 0.25f;
    float m_currentProgression = 0.0f;
    float m_targetProgression = 0.0f;

    engine::RectTransform* m_parentRectTfm = nullptr;
    engine::RectTransform* m_gaugeRectTfm = nullptr;
    engine::Image* m_innerGaugeRawImg = nullptr;
    engine::Text* m_completionPercentTxt = nullptr;
    engine::Image* m_perviewImg = nullptr;
    engine::RawImage* m_previewPicture = nullptr;
    engine::Handle<ItemPreviewStage> m_previewStage;
    const UnlockableContent* m_previewContent = nullptr;
    bool m_previewOn = false;
    float m_swayTime = 0.0f;
    std::vector<engine::GameObject*> m_notCompleteGOArray;
    std::vector<engine::GameObject*> m_completedGOArray;
    UIParticleBurst* m_completePS = nullptr;

    engine::TweenHandle m_fillTween;
    engine::TweenHandle m_valueTween;
    engine::TweenHandle m_innerFadeTween;
    engine::TweenHandle m_punchTween;
    engine::SequenceHandle m_sequence;
};

} // namespace game
