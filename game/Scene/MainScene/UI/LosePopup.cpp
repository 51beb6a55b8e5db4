/*
 * Builds the popup of a failed level and runs it from reveal to close with short timed sequences.
 * OnEnable puts the box and button row back to their hidden start, Init then picks the buttons and
 * starts the reveal, and an accepted choice ends in HideSequence, which either closes the popup
 * for a revive or takes the way home. The click blocker and m_hiding keep a second choice from
 * starting while one is carried out. Init has to follow OnEnable, which switches off the buttons
 * Init turns on.
 */
#include "game/Scene/MainScene/UI/LosePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainSceneManager.h"
#include "game/Scene/RewardedVideoEvent.h"
#include "game/UI/ClickBlocker.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"
#include "game/core/ApplicationConfig.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"

namespace game {

using engine::Vector2;

namespace {

constexpr Vector2 kBoxSize{900.0f, 900.0f};
constexpr Vector2 kRowHome{0.0f, 40.0f};
// How far below its home the hidden row sits: 40 - 160 gives y = -120.
constexpr float kRowDrop = 160.0f;

// Both rewarded offers get the same place and size in the row, which works because Init shows at
// most one of them.
PushButton* OfferButton(engine::RectTransform& row, const std::string& name, const char* label) {
    PushButton::Look look;
    look.label = label;
    look.color = UIFactory::kGreen;
    look.size = {600.0f, 200.0f};
    look.icon = engine::Icon::Video;
    PushButton* button = PushButton::Create(name, &row, {0.5f, 0.0f}, {0.0f, 190.0f}, look);
    button->SetAdButton(true);
    button->SetBouncing(true);
    return button;
}

} // namespace

LosePopup* LosePopup::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "LosePopup");
    engine::RectTransform* box = ScreenBuilder::PopupBox(*screen, "LEVEL FAILED", UIFactory::kRed, kBoxSize);
    ScreenBuilder::Line(*box, "SO CLOSE! TRY AGAIN?", 40.0f, 64.0f, UIFactory::kBlue);
    ScreenBuilder::Emblem(*box, engine::Icon::Cross, {0.0f, 210.0f}, 230.0f,
                          engine::Color::FromHex(UIFactory::kSky, 0.35f));

    // The button row slides up from the bottom of the box.
    engine::RectTransform* row =
        UIFactory::Rect("Buttons", box, {0.5f, 0.0f}, kRowHome, {kBoxSize.x, 420.0f});
    auto* group = row->gameObject().AddComponent<engine::CanvasGroup>();
    PushButton* revive = OfferButton(*row, "LosePopup_reviveRVBtn", "REVIVE");
    PushButton* retry = OfferButton(*row, "LosePopup_retryRVBtn", "RETRY");
    PushButton::Look nextLook;
    nextLook.label = "CONTINUE";
    nextLook.color = UIFactory::kGreen;
    nextLook.size = {560.0f, 190.0f};
    PushButton* next = PushButton::Create("LosePopup_nextBtn", row, {0.5f, 0.0f}, {0.0f, 120.0f}, nextLook);
    PushButton::Look noThanksLook;
    noThanksLook.label = "NO THANKS";
    noThanksLook.color = UIFactory::kBlue;
    noThanksLook.size = {420.0f, 130.0f};
    noThanksLook.fontSize = 60.0f;
    PushButton* noThanks =
        PushButton::Create("LosePopup_noThanksBtn", row, {0.5f, 0.0f}, {0.0f, 20.0f}, noThanksLook);

    // The fields are filled only after AddComponent, yet Awake dereferences the buttons, so Create
    // must run while waking is held back, as inside the ConstructionScope of
    // MainSceneUIManager::Create.
    auto* popup = screen->gameObject().AddComponent<LosePopup>();
    popup->SetBox(box);
    popup->m_box = box;
    popup->m_btnContainer = row;
    popup->m_btnContainerGroup = group;
    popup->m_reviveRVBtn = revive;
    popup->m_retryRVBtn = retry;
    popup->m_nextBtn = next;
    popup->m_noThanksBtn = noThanks;
    popup->SetBlockClickGO(ClickBlocker::Create(*screen));
    return popup;
}

// Both offers share one handler: what the video pays for is decided by m_useReviveNotRetry, not by
// which button was pressed.
void LosePopup::Awake() {
    AClosablePopup::Awake();
    m_subscriptions += m_reviveRVBtn->onClick.Connect<&LosePopup::OnClickOffer>(this);
    m_subscriptions += m_retryRVBtn->onClick.Connect<&LosePopup::OnClickOffer>(this);
    m_subscriptions += m_noThanksBtn->onClick.Connect<&LosePopup::OnClickDecline>(this);
    m_subscriptions += m_nextBtn->onClick.Connect<&LosePopup::OnClickDecline>(this);
}

// Opening: the button row hidden at once, nothing paid, clicks accepted.
void LosePopup::OnEnable() {
    // A paid revive ends with the box scaled to 0, so the next showing must stop that tween and
    // restore the scale, or the box would stay invisible.
    m_boxScale.Kill();
    m_box->transform().SetLocalScale(engine::Vector3(1.0f));
    SlideRow(false, 0.0f);
    for (PushButton* button : {m_reviveRVBtn, m_retryRVBtn, m_noThanksBtn, m_nextBtn})
        button->gameObject().SetActive(false);
    m_retryOrReviveValidated = false;
    m_hiding = false;
    SetCanClick(true);
    AClosablePopup::OnEnable();
}

void LosePopup::OnDisable() {
    m_rowMove.Kill();
    m_rowFade.Kill();
    m_boxScale.Kill();
    AClosablePopup::OnDisable();
}

// Reads the flags at call time, so they must be set before it. All four buttons go off first, so
// one left on by an earlier call does not show beside the new choice.
void LosePopup::Init(bool /*flag*/) {
    for (PushButton* button : {m_reviveRVBtn, m_retryRVBtn, m_noThanksBtn, m_nextBtn})
        button->gameObject().SetActive(false);
    if (m_showOnlyNextBtn || !ApplicationManager::isAdsEnabled()) {
        m_nextBtn->gameObject().SetActive(true);
    } else {
        // The timer counts from here, not from the reveal: the row is fully in at 0.7 + 0.35 =
        // 1.05 s and the no-thanks button joins it at 4 s, so the offer stands alone for nearly 3
        // s.
        StartSequence(NoThanksTimer());
        (m_useReviveNotRetry ? m_reviveRVBtn : m_retryRVBtn)->gameObject().SetActive(true);
    }
    StartSequence(ShowSequence());
}

void LosePopup::SetCanClick(bool canClick) {
    ClickBlocker::SetActive(m_blockClickGO, !canClick);
}

// Kills both tweens first, so an opposite slide does not compete for position and alpha. A
// duration of 0 or less applies the end state directly, which OnEnable uses to hide the row
// without a slide.
void LosePopup::SlideRow(bool in, float duration) {
    m_rowMove.Kill();
    m_rowFade.Kill();
    const Vector2 target = in ? kRowHome : kRowHome - Vector2{0.0f, kRowDrop};
    const float alpha = in ? 1.0f : 0.0f;
    if (duration <= 0.0f) {
        m_btnContainer->SetAnchoredPosition(target);
        m_btnContainerGroup->SetAlpha(alpha);
        return;
    }
    m_rowMove = engine::UiTweens::AnchorPos(*m_btnContainer, target, duration).SetEase(engine::Ease::OutQuad);
    m_rowFade = engine::UiTweens::Fade(*m_btnContainerGroup, alpha, duration);
}

engine::Sequence LosePopup::ShowSequence() {
    co_await engine::Seconds(0.7f);
    SlideRow(true, 0.35f);
}

engine::Sequence LosePopup::NoThanksTimer() {
    co_await engine::Seconds(kNoThanksDelay);
    m_noThanksBtn->gameObject().SetActive(true);
}

void LosePopup::OnClickOffer() {
    if (!CanClick() || m_hiding)
        return;
    auto* sceneManager = dynamic_cast<MainSceneManager*>(ApplicationManager::currentSceneManager);
    if (!sceneManager) {
        engine::Log::Warning("LosePopup: no main scene manager to show a rewarded video");
        return;
    }
    // The result can arrive long after this call, when the popup may be gone, so the callback
    // holds a handle and does nothing once Get returns null.
    engine::Handle<LosePopup> self(this);
    const bool started = sceneManager->ShowRewardedVideo(
        [self](RewardedVideoEvent result) {
            if (LosePopup* popup = self.Get())
                popup->OnVideoResult(result);
        },
        kRewardedVideoLocation);
    // A video that did not start leaves the buttons usable for another try.
    if (started)
        SetCanClick(false);
}

void LosePopup::OnVideoResult(RewardedVideoEvent result) {
    if (result == RewardedVideoEvent::Failed) {
        SetCanClick(true);
        return;
    }
    // Testing m_hiding ignores a repeated reward, which would otherwise start a second hide and,
    // for a revive, raise OnReviveClickAction twice.
    if (result != RewardedVideoEvent::Rewarded || m_hiding)
        return;
    SetCanClick(false);
    m_retryOrReviveValidated = true;
    m_hiding = true;
    StartSequence(HideSequence(kPaidHideDelay));
    // Runs beside the hide: 1.0 s falls before the close at 0.3 + 0.25 + 0.7 = 1.25 s, so the run
    // resumes while the popup is still open with its box already shrunk.
    if (m_useReviveNotRetry)
        StartSequence(ReviveTimer());
}

// Leaves m_retryOrReviveValidated false, so HideSequence takes the route home.
void LosePopup::OnClickDecline() {
    if (!CanClick() || m_hiding)
        return;
    SetCanClick(false);
    m_hiding = true;
    StartSequence(HideSequence(kDeclineHideDelay));
}

engine::Sequence LosePopup::ReviveTimer() {
    co_await engine::Seconds(kReviveDelay);
    OnReviveClickAction.Raise();
}

engine::Sequence LosePopup::HideSequence(float delay) {
    SetCanClick(false);
    co_await engine::Seconds(delay);
    // The flag is copied and then cleared, so the payment is recorded once while the local copy
    // still steers the rest of the sequence.
    const bool paid = m_retryOrReviveValidated;
    if (paid) {
        m_retryOrReviveValidated = false;
        if (ApplicationManager::isInitialized()) {
            gameData().SetFakeRVRetryUsed(true);
            ApplicationManager::SaveGameDatas();
        }
    }
    if (paid && m_useReviveNotRetry) {
        m_boxScale =
            engine::Tweens::Scale(m_box->transform(), 0.0f, kHideAnimation).SetEase(engine::Ease::InBack);
        co_await engine::Seconds(kHideAnimation);
        SlideRow(false, 0.3f);
        co_await engine::Seconds(kRowSlide);
        Close();
        co_return;
    }
    // Retry paid, declined or continued: home, the lost level loaded again.
    MainSceneUIManager* manager = MainSceneUIManager::Of(*this);
    // Without a main scene manager there is no home to open, so the popup just closes instead of
    // staying up with its clicks blocked.
    if (!manager) {
        Close();
        co_return;
    }
    engine::Handle<LosePopup> self(this);
    // Closing is left to the callback, so the popup stays up until home is open. The isShown test
    // skips the close if the popup was already closed during the fade, for example by the back
    // key.
    manager->GoBackToMainMenu(*this, [self] {
        if (LosePopup* popup = self.Get(); popup && popup->isShown())
            popup->Close();
    });
}

} // namespace game
