/*
 * Runs a two-step dialog whose answers go back to the rating prompt that opened it. Create builds
 * both steps in one box, and which layout is active is the only record of the current step, so the
 * click handlers test that before acting. ShowAlert stores the prompt for the handlers and
 * HideAlert clears it. With a prompt present the handlers report the answer and leave closing to
 * it; without one they hide the popup themselves. The star loop starts on entering the second step
 * and stops when the popup hides.
 */
#include "game/Scene/MainScene/UI/RatingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/RatingPrompt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UIParticleBurst.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"

namespace game {

RatingPopup* RatingPopup::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "RatingPopup");
    engine::RectTransform* box =
        ScreenBuilder::PopupBox(*screen, "RATE US!", UIFactory::kYellow, {900.0f, 900.0f});

    engine::RectTransform* like = UIFactory::Stretch("LikeLayout", box);
    ScreenBuilder::Emblem(*like, engine::Icon::Trophy, {0.0f, 175.0f}, 240.0f);
    UIParticleBurst::Look sparkle;
    sparkle.count = 10;
    sparkle.distance = 240.0f;
    UIParticleBurst* particles = UIParticleBurst::Create(
        UIFactory::Rect("LikeParticles", like, {0.5f, 0.5f}, {0.0f, 175.0f}, {10, 10}), sparkle);
    ScreenBuilder::Line(*like, "DO YOU LIKE\nFOAM LANE?", -40.0f, 64.0f, UIFactory::kBlue);
    PushButton* noLike =
        ScreenBuilder::BoxButton(*like, "RatingPopup_noLikeButton", "NO", UIFactory::kRed, -200.0f, 360.0f);
    PushButton* yesLike = ScreenBuilder::BoxButton(*like, "RatingPopup_yesLikeButton", "YES",
                                                   UIFactory::kGreen, 200.0f, 360.0f);

    engine::RectTransform* rate = UIFactory::Stretch("RateLayout", box);
    engine::RectTransform* top = UIFactory::Rect("TopLayout", rate, {0.5f, 0.5f}, {0.0f, 175.0f}, {800, 200});
    ScreenBuilder::IconRow(*top, engine::Icon::Star, 5, {0.0f, 0.0f}, 130.0f);
    ScreenBuilder::Line(*rate, "GIVE US 5 STARS\nON THE STORE!", -40.0f, 64.0f, UIFactory::kBlue);
    PushButton* noRate = ScreenBuilder::BoxButton(*rate, "RatingPopup_noRateButton", "LATER",
                                                  UIFactory::kOrange, -200.0f, 360.0f);
    PushButton* yesRate = ScreenBuilder::BoxButton(*rate, "RatingPopup_yesRateButton", "RATE",
                                                   UIFactory::kGreen, 200.0f, 360.0f);
    // Both layouts fill the same box, so one of them has to be inactive at any time.
    rate->gameObject().SetActive(false);

    auto* popup = screen->gameObject().AddComponent<RatingPopup>();
    popup->SetBox(box);
    popup->m_likeLayout = like;
    popup->m_noLikeButton = noLike;
    popup->m_yesLikeButton = yesLike;
    popup->m_likeParticles = particles;
    popup->m_rateLayout = rate;
    popup->m_noRateButton = noRate;
    popup->m_yesRateButton = yesRate;
    popup->m_topLayout = top;
    return popup;
}

// The stars are the children of m_topLayout that carry an Image, and their child order becomes the
// order of the animation. Clearing first keeps a repeated call from listing a star twice. Both
// decline buttons share OnBackAction, which tells the steps apart itself.
void RatingPopup::Awake() {
    AUIPopup::Awake();
    m_stars.clear();
    engine::Transform& top = m_topLayout->transform();
    for (size_t i = 0; i < top.childCount(); ++i)
        if (auto* image = top.GetChild(i)->gameObject().GetComponent<engine::Image>())
            m_stars.push_back(image);
    m_subscriptions += m_noLikeButton->onClick.Connect<&RatingPopup::OnBackAction>(this);
    m_subscriptions += m_yesLikeButton->onClick.Connect<&RatingPopup::OnYesLikeButtonClick>(this);
    m_subscriptions += m_noRateButton->onClick.Connect<&RatingPopup::OnBackAction>(this);
    m_subscriptions += m_yesRateButton->onClick.Connect<&RatingPopup::OnYesRateButtonClick>(this);
}

void RatingPopup::ShowAlert(engine::RatingPrompt& prompt) {
    // Set before Show, so an answer finds its prompt from the start. The pointer is not owned: the
    // prompt has to live until HideAlert clears it.
    m_prompt = &prompt;
    Show();
}

void RatingPopup::HideAlert() {
    // Cleared even when the popup is not shown, so no old prompt is left behind for a later
    // showing.
    m_prompt = nullptr;
    if (isShown())
        Hide();
}

// A layout can keep its active flag while the popup is hidden, so isShown is tested as well.
bool RatingPopup::isLikeStepShown() const {
    return isShown() && m_likeLayout->gameObject().activeSelf();
}

bool RatingPopup::isRateStepShown() const {
    return isShown() && m_rateLayout->gameObject().activeSelf();
}

void RatingPopup::OnShow() {
    // Shown by the prompt: no announcement to the interface manager.
    m_likeLayout->gameObject().SetActive(true);
    // The previous showing may have ended in the rate step, so the first step is restored here.
    m_rateLayout->gameObject().SetActive(false);
    m_likeParticles->Play();
}

void RatingPopup::OnHide() {
    StopStars();
    AUIPopup::OnHide();
}

void RatingPopup::OnYesLikeButtonClick() {
    // After the first accepted click the like layout is inactive, so a second click ends here and
    // does not restart the stars.
    if (!isLikeStepShown())
        return;
    m_likeLayout->gameObject().SetActive(false);
    m_rateLayout->gameObject().SetActive(true);
    m_likeParticles->Stop();
    StartStars();
}

void RatingPopup::OnYesRateButtonClick() {
    if (!isRateStepShown())
        return;
    // The counter is saved before the prompt hears the answer. Without an initialized application
    // the counting is skipped, but the answer still goes through.
    if (ApplicationManager::isInitialized()) {
        GameDatas& datas = gameData();
        datas.SetRateboxShown(datas.rateboxShown() + 1);
        ApplicationManager::SaveGameDatas();
    }
    // No store on this platform: the store page is a log line and an analytics event.
    engine::Log::Info("Rating: opening the store page");
    engine::Analytics::Shared().DesignEvent(kStorePageEvent);
    if (engine::RatingPrompt* prompt = m_prompt)
        prompt->PositiveAction();
    else
        Hide();
}

void RatingPopup::OnBackAction() {
    // The answer depends on the step: negative in the like step, neutral in the rate step. When
    // neither is shown, nothing is sent.
    engine::RatingPrompt* prompt = m_prompt;
    if (isLikeStepShown()) {
        if (prompt)
            prompt->NegativeAction();
        else
            Hide();
    } else if (isRateStepShown()) {
        if (prompt)
            prompt->NeutralAction();
        else
            Hide();
    }
}

// With five stars, star 0 shrinks from 0 to 0.1 s and grows until 1.6 s; star 4 begins at 0.2 s
// and ends at 1.8 s. The pause then brings one round to 2.8 s.
void RatingPopup::StartStars() {
    StopStars();
    if (m_stars.empty())
        return;
    engine::TweenSequence stars = engine::Tweens::CreateSequence();
    for (size_t i = 0; i < m_stars.size(); ++i) {
        engine::Transform& star = m_stars[i]->transform();
        star.SetLocalScale(engine::Vector3(1.0f));
        const float start = static_cast<float>(i) * kStarStep;
        stars.Insert(start, engine::Tweens::Scale(star, 0.0f, kStarShrink));
        stars.Insert(start + kStarShrink,
                     engine::Tweens::Scale(star, 1.0f, kStarGrow).SetEase(engine::Ease::OutElastic));
    }
    stars.AppendInterval(kStarPause);
    // Loops without end, so the handle kept in seq is what lets StopStars finish it.
    stars.SetLoops(-1);
    seq = stars;
}

// A killed loop can leave stars half shrunk or at zero size, so their scale is put back to 1.
// Resetting seq drops the old handle. Calling this with nothing playing is harmless, and
// StartStars relies on that.
void RatingPopup::StopStars() {
    if (seq.IsActive())
        seq.Kill();
    seq = engine::TweenSequence();
    for (engine::Image* star : m_stars)
        star->transform().SetLocalScale(engine::Vector3(1.0f));
}

} // namespace game
