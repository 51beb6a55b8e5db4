// The rating popup: the dialog of the rating prompt (engine::RatingPrompt), which the main scene
// installs as the prompt's alert. The prompt shows and hides it; a plain popup, so the back key leaves
// it open. It does not announce itself when shown (it never becomes the active popup); its hiding is
// reported like any popup's.
//
// Two steps:
// - like: "do you like the game?" with its particles. Yes moves on to the rate step; no is the back
//   action of this step (the prompt's negative answer: never asked again).
// - rate: an invitation with the stars looping (each star shrinks to nothing and springs back, one after
//   another, then a pause; restarted each time the step is entered). Yes counts rateboxShown + 1 and
//   gives the prompt its positive answer (the store page: a log line and an analytics event here); no is
//   the back action of this step (the prompt's neutral answer: asked again after the cooldown).
// Hiding finishes and stops the star animation. Shown without a prompt, every answer just hides it.
#pragma once

#include "engine/core/Event.h"
#include "engine/platform/RatingPromptAlert.h"
#include "engine/tween/TweenSequence.h"
#include "game/UI/AUIPopup.h"

#include <vector>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace game {

class PushButton;
class UIParticleBurst;

class RatingPopup : public AUIPopup, public engine::RatingPromptAlert {
public:
    static constexpr const char* kStorePageEvent = "RatingPopup:StorePage";

    static RatingPopup* Create(engine::RectTransform& layer);

    // engine::RatingPromptAlert
    void ShowAlert(engine::RatingPrompt& prompt) override;
    void HideAlert() override;

    // The decline of the current step: the prompt's negative answer in the like step, its neutral answer
    // in the rate step, nothing otherwise.
    void OnBackAction();

    bool isLikeStepShown() const;
    bool isRateStepShown() const;
    bool isStarAnimationPlaying() const { return seq.IsActive(); }
    const std::vector<engine::Image*>& stars() const { return m_stars; }
    PushButton* yesLikeButton() const { return m_yesLikeButton; }
    PushButton* noLikeButton() const { return m_noLikeButton; }
    PushButton* yesRateButton() const { return m_yesRateButton; }
    PushButton* noRateButton() const { return m_noRateButton; }

    void Awake() override;

    // Star i shrinks at i * kStarStep for kStarShrink, springs back over kStarGrow; kStarPause after the
    // last one the loop restarts.
    static constexpr float kStarStep = 0.05f;
    static constexpr float kStarShrink = 0.1f;
    static constexpr float kStarGrow = 1.5f;
    static constexpr float kStarPause = 1.0f;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnYesLikeButtonClick();
    void OnYesRateButtonClick();
    void StartStars();
    void StopStars();

    engine::RectTransform* m_likeLayout = nullptr;
    PushButton* m_yesLikeButton = nullptr;
    PushButton* m_noLikeButton = nullptr;
    UIParticleBurst* m_likeParticles = nullptr;
    engine::RectTransform* m_rateLayout = nullptr;
    PushButton* m_yesRateButton = nullptr;
    PushButton* m_noRateButton = nullptr;
    engine::RectTransform* m_topLayout = nullptr;
    std::vector<engine::Image*> m_stars;
    engine::TweenSequence seq;
    engine::RatingPrompt* m_prompt = nullptr;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
