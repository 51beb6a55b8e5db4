/*
 * Builds the popup's widgets once, then replays an opening, a fill and a closing as three
 * sequences over shared progress fields. Enabling resets the visuals and starts the opening; Init
 * must then set the icon and the two progress values before the opening's first wait ends, because
 * the fill reads them. The end of the fill writes the result to the save. Update counts down to
 * the continue button, whose click starts the closing, and OnDisable tells listeners once the
 * popup is gone.
 */
#include "game/Scene/MainScene/UI/GpeUnlockPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/Scene/MainScene/UI/GpeIcon.h"
#include "game/UI/ClickBlocker.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UIParticleBurst.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameDatas.h"
#include "game/core/GameSettings.h"

#include <cmath>
#include <cstdio>

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr Vector2 kBoxSize{900.0f, 1000.0f};
constexpr float kIconSize = 380.0f;
constexpr float kVeilFade = 0.5f;
constexpr float kBeforeFill = 0.5f;
// These two waits surround the swap of titles on a full step: the bar rests at 100% for 0.2 s,
// then the completed title holds for 1 s before the fill sequence ends.
constexpr float kBeforeCompletedTitle = 0.2f;
constexpr float kAfterCompleted = 1.0f;
constexpr float kAfterStep = 0.5f;

// A quick grow that overshoots a little and settles.
engine::AnimationCurve ShowCurve() {
    // With the default 0.4 s show, the box peaks at 1.08 times its size at 0.28 s, then settles to
    // 1.
    return engine::AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 2.6f}, {0.7f, 1.08f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

} // namespace

GpeUnlockPopup* GpeUnlockPopup::Create(RectTransform& layer) {
    RectTransform* screen = ScreenBuilder::Screen(layer, "GpeUnlockPopup");
    engine::Image* modal = UIFactory::Backdrop("Modal", screen, UIFactory::Ink(0.62f));
    engine::Image* boxImage = UIFactory::Card("Box", screen, {0.5f, 0.5f}, {0.0f, 0.0f}, kBoxSize,
                                              Color::FromHex(UIFactory::kCream));
    boxImage->SetCornerRadius(70.0f);
    RectTransform* box = &boxImage->rectTransform();

    auto* popup = screen->gameObject().AddComponent<GpeUnlockPopup>();
    popup->m_modalImg = modal;
    // The fades overwrite the image's colour, so the built colour is kept here as the target of
    // each fade in and the base of each fade out.
    popup->m_modalColor = modal->color();
    popup->m_mainContainerRectTfm = box;

    engine::Text* title =
        ScreenBuilder::Title(*box, "NEW ELEMENT", UIFactory::kOrange, 95.0f, kBoxSize.x * 0.86f);
    // Each title is its ribbon (the text sits in the ribbon's inner area).
    popup->m_classicTitleGO = &title->transform().parent()->parent()->gameObject();
    engine::Text* done =
        ScreenBuilder::Title(*box, "UNLOCKED!", UIFactory::kGreen, 95.0f, kBoxSize.x * 0.86f);
    popup->m_titleCompleteGO = &done->transform().parent()->parent()->gameObject();
    popup->m_titleCompleteGO->SetActive(false);

    // The element's icon: a dim copy underneath, the filling one over it, in a disc with a shine.
    engine::Image* shine =
        ScreenBuilder::SpinningRays(*box, {0.0f, 130.0f}, 640.0f, Color::FromHex(UIFactory::kYellow, 0.55f));
    popup->m_shineGO = &shine->gameObject();
    engine::Image* disc = UIFactory::Image("Disc", box, {0.5f, 0.5f}, {0.0f, 130.0f}, {480.0f, 480.0f},
                                           Color::FromHex(UIFactory::kSky, 0.8f));
    // Half of the 480 side, which makes the square a circle.
    disc->SetCornerRadius(240.0f);
    disc->SetOutlineWidth(10.0f);
    disc->SetOutlineColor(UIFactory::Ink());
    disc->SetRaycastTarget(false);
    RectTransform* discRect = &disc->rectTransform();
    popup->m_iconBackground = UIFactory::Image("IconBackground", discRect, {0.5f, 0.5f}, {0.0f, 0.0f},
                                               {kIconSize, kIconSize}, UIFactory::Ink(0.45f));
    popup->m_iconBackground->SetPreserveAspect(true);
    popup->m_iconBackground->SetRaycastTarget(false);
    popup->m_icon = UIFactory::Image("Icon", discRect, {0.5f, 0.5f}, {0.0f, 0.0f}, {kIconSize, kIconSize},
                                     Color(1.0f, 1.0f, 1.0f, 1.0f));
    popup->m_icon->SetPreserveAspect(true);
    popup->m_icon->SetRaycastTarget(false);
    // Filled from the bottom up, the tinted icon covers the dim copy as progress grows: at 0.25
    // its lowest quarter is coloured.
    popup->m_icon->SetType(engine::Image::Type::Filled);
    popup->m_icon->SetFillMethod(engine::Image::FillMethod::Vertical);
    popup->m_icon->SetFillOrigin(engine::Image::FillOrigin::Bottom);
    popup->m_icon->SetFillAmount(0.0f);
    // Until Init names the step: a padlock.
    popup->m_iconBackground->SetSprite(engine::IconFactory::Get(engine::Icon::Padlock));
    popup->m_icon->SetSprite(engine::IconFactory::Get(engine::Icon::Padlock));

    popup->m_completionPercentTxt =
        UIFactory::Label("Percent", box, {0.5f, 0.0f}, {0.0f, 215.0f}, {600.0f, 140.0f}, "0%", 120.0f,
                         Color::FromHex(UIFactory::kBlue));

    popup->m_continueBtn =
        ScreenBuilder::BoxButton(*box, "GpeUnlockPopup_continueBtn", "CONTINUE", UIFactory::kGreen);

    UIParticleBurst::Look openLook;
    openLook.count = 12;
    openLook.distance = 420.0f;
    openLook.size = 70.0f;
    // Parented to the disc, as the completion burst is, so both start from the icon and not from
    // the box's centre.
    popup->m_openPS = UIParticleBurst::Create(discRect, openLook);
    UIParticleBurst::Look completeLook;
    completeLook.icon = engine::Icon::Star;
    completeLook.count = 16;
    completeLook.distance = 480.0f;
    completeLook.size = 80.0f;
    popup->m_completePS = UIParticleBurst::Create(discRect, completeLook);

    popup->SetBlockClickGO(ClickBlocker::Create(*screen));
    return popup;
}

// At 0.375 the percent is 37.5: rounded gives "38%", truncated gives "37%". At 0.625 rounding
// gives "62%", since the half goes to the even side.
std::string GpeUnlockPopup::PercentText(float progression, bool rounded) {
    const float percent = progression * 100.0f;
    // nearbyint rounds halves to even in the default rounding mode; the cast truncates toward zero.
    const long value = rounded ? std::lround(std::nearbyint(percent)) : static_cast<long>(percent);
    return std::to_string(value) + "%";
}

void GpeUnlockPopup::Awake() {
    AUIPopup::Awake();
    // The screen's own transition moves nothing and lasts as long as the shrink in HideSequence,
    // so the object stays active until the box has reached zero.
    transition().SetMotion(ScreenTransition::Motion::Still(m_hideDuration));
    if (!m_continueBtn)
        engine::Log::Warning("GPE UNLOCK POPUP: No continue btn found");
    else
        m_subscriptions += m_continueBtn->onClick.Connect<&GpeUnlockPopup::OnClickContinueBtn>(this);
}

// Does not start any animation: it only loads the step and draws its fill at rest. It sets the
// start and target that FillSequence later runs between, so it has to be called on each opening,
// or the previous values would be used again.
void GpeUnlockPopup::Init() {
    m_stepIndex = 0;
    std::string iconName;
    if (ApplicationManager::isInitialized()) {
        const GameDatas& datas = gameData();
        m_stepIndex = datas.progressionStepIndex();
        const auto& steps = gameAssets().progressionSteps;
        // An index past the last step leaves the name empty, which GpeIcon turns into a padlock.
        if (m_stepIndex >= 0 && static_cast<size_t>(m_stepIndex) < steps.size())
            iconName = steps[static_cast<size_t>(m_stepIndex)].gpeIcon;
    }
    const auto sprite = engine::IconFactory::Get(GpeIcon::IconOf(iconName));
    m_icon->SetSprite(sprite);
    m_icon->SetColor(GpeIcon::TintOf(iconName));
    // Only the sprite changes here; the background keeps its dark ink colour so the unfilled part
    // reads as a silhouette.
    m_iconBackground->SetSprite(sprite);
    m_shineGO->SetActive(true);
    m_classicTitleGO->SetActive(true);
    m_titleCompleteGO->SetActive(false);

    // Also taken when the application is not initialized, since the index then stays 0: the popup
    // shows a full fill from 0 to 1.
    if (m_stepIndex == 0) {
        // The first win completes the first step.
        m_currentProgression = 0.0f;
        m_targetProgression = 1.0f;
    } else {
        const int32_t levels = ApplicationManager::gameSettings().levelCountToUnlockGpe;
        // With 4 levels per step each win adds 0.25, so a saved 0.5 fills to 0.75. A count of zero
        // or less gives 1, which avoids the division and completes the step in one win.
        m_progressionInc = levels > 0 ? 1.0f / static_cast<float>(levels) : 1.0f;
        m_currentProgression = ApplicationManager::isInitialized() ? gameData().levelGpeProgression() : 0.0f;
        m_targetProgression = m_currentProgression + m_progressionInc;
    }
    SetFill(m_currentProgression, false);
}

void GpeUnlockPopup::OnEnable() {
    // Tweens left from an earlier showing would keep writing to the scale, colour or fill that is
    // reset below.
    m_modalTween.Kill();
    m_showTween.Kill();
    m_fillTween.Kill();
    m_hideTween.Kill();
    m_closing = false;
    m_continuePending = false;
    Color hidden = m_modalColor;
    hidden.a = 0.0f;
    m_modalImg->SetColor(hidden);
    // The box starts at zero because ShowSequence scales it from wherever it stands up to 1.
    m_mainContainerRectTfm->transform().SetLocalScale(engine::Vector3(0.0f));
    m_icon->rectTransform().transform().SetLocalScale(engine::Vector3(1.0f));
    if (m_continueBtn)
        m_continueBtn->gameObject().SetActive(false);
    // Clicks stay blocked until ShowSequence lifts the block.
    SetCanClick(false);
    AUIPopup::OnEnable();
    StartSequence(ShowSequence());
}

// With the default durations the fill starts at 0.5 s and clicks open at 0.9 s, while the fill
// still runs until 1.5 s. The button's delay counts from 0.9 s, not from the end of the fill.
engine::Sequence GpeUnlockPopup::ShowSequence() {
    m_modalTween = engine::UiTweens::ToColor(*m_modalImg, m_modalColor, kVeilFade);
    m_showTween =
        engine::Tweens::Scale(m_mainContainerRectTfm->transform(), 1.0f, m_showDuration).SetEase(ShowCurve());
    if (m_openPS)
        m_openPS->Play();
    co_await engine::Seconds(kBeforeFill);
    AnimateFiller();
    co_await engine::Seconds(m_showDuration);
    m_continueDelay = ApplicationManager::gameSettings().noThankBtnApparitionDelay;
    // Hands the countdown to Update; the delay must be set before this flag.
    m_continuePending = true;
    SetCanClick(true);
}

void GpeUnlockPopup::AnimateFiller() {
    StartSequence(FillSequence());
}

// Runs m_currentProgression up to the target, drawing it at each tween update, and saves only
// after the fill time has passed. A step that fills resets its progress to 0 and moves the index
// on by one; otherwise the new progress is stored.
engine::Sequence GpeUnlockPopup::FillSequence() {
    m_fillTween.Kill();
    m_fillTween =
        engine::Tweens::To(
            *this, [this] { return m_currentProgression; },
            [this](const float& value) { m_currentProgression = value; }, m_targetProgression, m_fillerTimer)
            .OnUpdate([this] { SetFill(m_currentProgression, true); });
    co_await engine::Seconds(m_fillerTimer);
    // The tween may end later in this frame than the wait: land it on the target before testing it.
    if (m_fillTween.IsActive())
        m_fillTween.Complete();
    const bool live = ApplicationManager::isInitialized();
    if (m_currentProgression >= 1.0f) {
        if (live) {
            GameDatas& datas = gameData();
            datas.SetLevelGpeProgression(0.0f);
            // Advances the saved index and leaves m_stepIndex alone, so stepIndex() still names
            // the step on screen until the next Init.
            datas.SetProgressionStepIndex(datas.progressionStepIndex() + 1);
            ApplicationManager::SaveGameDatas();
        }
        co_await engine::Seconds(kBeforeCompletedTitle);
        m_classicTitleGO->SetActive(false);
        m_titleCompleteGO->SetActive(true);
        if (m_completePS)
            m_completePS->Play();
        co_await engine::Seconds(kAfterCompleted);
    } else {
        if (live) {
            // Stores the exact target, the value the next Init starts from.
            gameData().SetLevelGpeProgression(m_targetProgression);
            ApplicationManager::SaveGameDatas();
        }
        co_await engine::Seconds(kAfterStep);
    }
}

void GpeUnlockPopup::Update() {
    if (!m_continuePending)
        return;
    m_continueDelay -= engine::Time::DeltaTime();
    // A delay of zero or less shows the button on the first Update after the flag is set.
    if (m_continueDelay <= 0.0f) {
        m_continuePending = false;
        m_continueBtn->gameObject().SetActive(true);
    }
}

void GpeUnlockPopup::OnClickContinueBtn() {
    // A second click during the shrink must not start another closing.
    if (!CanClick() || m_closing)
        return;
    StartSequence(HideSequence());
}

engine::Sequence GpeUnlockPopup::HideSequence() {
    // Marks this as a close by the player; OnDisable raises the close event only when it finds
    // this flag set.
    m_closing = true;
    SetCanClick(false);
    m_hideTween = engine::Tweens::Scale(m_mainContainerRectTfm->transform(), 0.0f, m_hideDuration)
                      .SetEase(engine::Ease::InQuad);
    // The opening fade could still be running, and two tweens would then write the veil's colour
    // at once.
    m_modalTween.Kill();
    Color hidden = m_modalColor;
    hidden.a = 0.0f;
    m_modalTween = engine::UiTweens::ToColor(*m_modalImg, hidden, m_hideDuration);
    // Closed for the manager now; the object deactivates when the way out has played (OnDisable raises
    // the close event).
    Hide();
    // Nothing is awaited here; this statement is what makes the function a coroutine that
    // StartSequence can take.
    co_return;
}

void GpeUnlockPopup::OnDisable() {
    // Gone before the delay ran out: the button is there for the next look.
    if (m_continuePending) {
        m_continuePending = false;
        if (m_continueBtn)
            m_continueBtn->gameObject().SetActive(true);
    }
    AUIPopup::OnDisable();
    if (m_closing) {
        // Cleared before the event is raised, so a handler that opens the popup again does not
        // find it still closing. A popup disabled without continue raises nothing.
        m_closing = false;
        onPopupClosedAction.Raise();
    }
}

// The one place that draws progress, so the icon's fill and the label stay in step.
void GpeUnlockPopup::SetFill(float progression, bool rounded) {
    m_icon->SetFillAmount(progression);
    m_completionPercentTxt->SetText(PercentText(progression, rounded));
}

void GpeUnlockPopup::SetCanClick(bool canClick) {
    // The sense is inverted: an active blocker means clicks are refused.
    ClickBlocker::SetActive(m_blockClickGO, !canClick);
}

float GpeUnlockPopup::iconFill() const {
    return m_icon->fillAmount();
}

std::string GpeUnlockPopup::percentText() const {
    return m_completionPercentTxt->text();
}

bool GpeUnlockPopup::isCompletedTitleShown() const {
    return m_titleCompleteGO->activeSelf();
}

} // namespace game
