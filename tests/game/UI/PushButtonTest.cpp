/*
 * Tests the push button by feeding it pointer events and stepping the runtime frame by frame, then
 * reading its scale, click count and clickable state. MakeButton builds a button on its own canvas
 * and lets a test configure it before it wakes; one frame is normally run before the button is
 * used. The first group covers clicks, hold repeats, timed animations and visibility. The second
 * adds an AppHarness, whose fake video source decides whether a button that offers a video can be
 * clicked.
 */
#include "game/UI/PushButton.h"

#include "UITestSupport.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/ClickSoundPlayer.h"
#include "game/core/Vibration.h"

#include <algorithm>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

class PushButtonTest : public UIFixture {
protected:
    // The haptics switch is static and outlives the fixture, so it is turned off here even when a
    // fatal assertion ends a test early.
    ~PushButtonTest() override { Vibration::SetHapticsActive(false); }

    // A standard button named `name` in the middle of a fresh canvas; `author` sets it up before it wakes.
    PushButton* MakeButton(const std::string& name, const std::function<void(PushButton&)>& author = {}) {
        // The scope lasts until the function returns, which is what lets author change settings
        // before the button wakes.
        engine::Runtime::ConstructionScope scope;
        engine::Canvas* canvas = engine::Canvas::Create("Canvas");
        PushButton::Look look;
        look.label = "PLAY";
        PushButton* button = PushButton::Create(name, &canvas->rectTransform(), {0.5f, 0.5f}, {0, 0}, look);
        if (author)
            author(*button);
        return button;
    }

    // False has two meanings here: the button is listed but not clickable, or it is not listed at
    // all. Listed tells the two apart.
    bool ListedClickable(const PushButton& button) {
        for (const auto& shown : engine::EventSystem::FindShownButtons())
            if (shown.button == &button)
                return shown.clickable;
        return false;
    }
    bool Listed(const PushButton& button) {
        auto shown = engine::EventSystem::FindShownButtons();
        return std::any_of(shown.begin(), shown.end(), [&](const auto& s) { return s.button == &button; });
    }

    // Runs one single frame of the given length, so a test can stop at an exact point of an
    // animation.
    void FrameOf(float dt) { runtime.Frame(dt); }
};

// OutQuad from `from` to `to` at `t` of a 0.07 s step.
float Step(float from, float to, float t) {
    // Half-way x is 0.5 and the eased share is 1 - 0.25 = 0.75, so a step from 1.0 to 0.85 stands
    // at 0.8875. The clamp holds the end value once the step is over.
    float x = std::min(t / PushButton::kScaleStepDuration, 1.0f);
    return from + (to - from) * (1.0f - (1.0f - x) * (1.0f - x));
}

TEST_F(PushButtonTest, PressClickAndReleaseScaleTheAnimatedPartInSteps) {
    PushButton* button = MakeButton("ScaleButton");
    Frames(1);
    constexpr float kHalf = PushButton::kScaleStepDuration / 2.0f;

    runtime.input().FeedPointer(engine::PointerEventType::Down, 0, button->ScreenCenter());
    FrameOf(kHalf);
    EXPECT_NEAR(button->animationScale(), Step(1.0f, 0.85f, kHalf), 1e-4f);
    FrameOf(kHalf);
    EXPECT_NEAR(button->animationScale(), 0.85f, 1e-4f);
    // A third half step while still held shows that the scale stays at 0.85 until the release.
    FrameOf(kHalf);
    EXPECT_NEAR(button->animationScale(), 0.85f, 1e-4f);

    // Release over the button: the click grows it to 1.1, then it settles back to 1.
    runtime.input().FeedPointer(engine::PointerEventType::Up, 0, button->ScreenCenter());
    // One value per half step: 0.85 + 0.25 * 0.75 = 1.0375, the peak 1.1, then 1.1 - 0.1 * 0.75 =
    // 1.025, and 1.0 twice to show that it stays there.
    const float expected[] = {Step(0.85f, 1.1f, kHalf), 1.1f, Step(1.1f, 1.0f, kHalf), 1.0f, 1.0f};
    for (float e : expected) {
        FrameOf(kHalf);
        EXPECT_NEAR(button->animationScale(), e, 1e-4f);
    }
}

TEST_F(PushButtonTest, AReleaseAwayFromTheButtonGoesStraightBackWithoutAClick) {
    PushButton* button = MakeButton("ScaleButton");
    int clicks = 0;
    button->onClick.AddCallable([&] { ++clicks; });
    Frames(1);
    PointerDown(*button);
    // Longer than the 0.07 s step, so the button is fully pressed before the release.
    Seconds(0.1f);
    runtime.input().FeedPointer(engine::PointerEventType::Up, 0, {5.0f, 5.0f});
    // The peak is tracked on each frame because a click's growth to 1.1 would be over again by the
    // end; staying at or below 1 shows that it was skipped.
    float highest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        FrameOf(kFrame);
        highest = std::max(highest, button->animationScale());
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(button->animationScale(), 1.0f, 1e-4f);
    EXPECT_LE(highest, 1.0f + 1e-4f);
}

TEST_F(PushButtonTest, AClickSoundsCallsListenersSendsTheDesignEventAndPlaysTheSelectionHaptic) {
    ClickSoundPlayer* sound = ClickSoundPlayer::Create();
    PushButton* button = MakeButton("MainPanel_startButton");
    int clicks = 0;
    button->onClick.AddCallable([&] { ++clicks; });
    Frames(1);
    engine::Analytics::Shared().SetCapture(true);
    // Both recorders are emptied so that the counts below come from the two taps alone.
    engine::Analytics::Shared().DrainCaptured();
    engine::Haptics::DrainRecorded();

    Vibration::SetHapticsActive(true);
    Tap(*button);
    Vibration::SetHapticsActive(false);
    Tap(*button);

    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(sound->clickCount(), 2);
    auto events = engine::Analytics::Shared().DrainCaptured();
    // Capture is switched off before the fatal size check, which could otherwise leave the test
    // with it still on.
    engine::Analytics::Shared().SetCapture(false);
    ASSERT_EQ(events.size(), 2u);
    for (const auto& event : events) {
        EXPECT_EQ(event["event"], "design");
        EXPECT_EQ(event["name"], "MainPanel_startButton");
    }
    // The haptic goes through the vibration switch: only the first click was felt.
    EXPECT_EQ(engine::Haptics::DrainRecorded(), std::vector<std::string>{"Selection"});
}

TEST_F(PushButtonTest, ResetOnClickRemovesEveryListenerAndInvokeOnClickDoesTheWholeClick) {
    PushButton* button = MakeButton("Invoked");
    int clicks = 0;
    button->onClick.AddCallable([&] { ++clicks; });
    button->onClick.AddCallable([&] { ++clicks; });
    Frames(1);
    engine::Analytics::Shared().SetCapture(true);
    engine::Analytics::Shared().DrainCaptured();
    button->InvokeOnClick();
    EXPECT_EQ(clicks, 2);
    // Two listeners ran but one event was sent: the event belongs to the click and not to each
    // listener.
    EXPECT_EQ(engine::Analytics::Shared().DrainCaptured().size(), 1u);
    button->ResetOnClick();
    Tap(*button);
    EXPECT_EQ(clicks, 2);
    engine::Analytics::Shared().SetCapture(false);
}

TEST_F(PushButtonTest, LaterClickSoundPlayersDestroyThemselves) {
    ClickSoundPlayer* first = ClickSoundPlayer::Create();
    ClickSoundPlayer* second = ClickSoundPlayer::Create();
    // The handle turns false when its object is destroyed. It is taken before the frame, because
    // second must not be used once that frame has removed it.
    engine::Handle<engine::GameObject> secondObject(&second->gameObject());
    Frames(1);
    EXPECT_EQ(ClickSoundPlayer::instance(), first);
    EXPECT_FALSE(secondObject);
    ClickSoundPlayer::PlayClick();
    EXPECT_EQ(first->clickCount(), 1);
}

TEST_F(PushButtonTest, HoldingRepeatsAfterTheDelayAtTheFrequencyAndTheReleaseStillClicks) {
    // The first repeat is due 0.5 s after the press and the next ones 0.1 s apart.
    PushButton* button = MakeButton("Repeat", [](PushButton& b) { b.SetRepeatOnHold(true, 0.5f, 0.1f); });
    std::vector<double> clicks;
    button->onClick.AddCallable([&] { clicks.push_back(runtime.time().time); });
    Frames(1);

    PointerDown(*button);
    const double pressed = runtime.time().time;
    Seconds(1.0f);
    // A hold of 1.0 s has room for five or six repeats (0.5, 0.6 and so on), so four leaves slack
    // for frame rounding. The check is fatal because clicks[0] is read next.
    ASSERT_GE(clicks.size(), 4u);
    EXPECT_GE(clicks[0] - pressed, 0.5);
    EXPECT_LE(clicks[0] - pressed, 0.65);
    // Repeats can only fall on a frame, so the gaps are checked within a band around 0.1 s.
    for (size_t i = 1; i < clicks.size(); ++i) {
        EXPECT_GE(clicks[i] - clicks[i - 1], 0.09) << i;
        EXPECT_LE(clicks[i] - clicks[i - 1], 0.125) << i;
    }
    size_t repeats = clicks.size();
    PointerUp(*button);
    // The release adds one ordinary click on top of the repeats.
    EXPECT_EQ(clicks.size(), repeats + 1);
    // Released: no more repeats.
    Seconds(0.5f);
    EXPECT_EQ(clicks.size(), repeats + 1);
    EXPECT_FALSE(button->isHolding());
}

TEST_F(PushButtonTest, HoldingStopsWhenTheButtonBecomesUnclickableOrTheAppPauses) {
    PushButton* button = MakeButton("Repeat", [](PushButton& b) { b.SetRepeatOnHold(true, 0.2f, 0.05f); });
    int clicks = 0;
    button->onClick.AddCallable([&] { ++clicks; });
    Frames(1);
    PointerDown(*button);
    Seconds(0.4f);
    EXPECT_GT(clicks, 0);
    // The pointer is still down here, so it is the lost clickability that ends the repeats.
    button->SetIsInteractable(false);
    int before = clicks;
    Seconds(0.4f);
    EXPECT_EQ(clicks, before);

    button->SetIsInteractable(true);
    // Lifting and pressing again starts a fresh hold for the pause check.
    PointerUp(*button);
    PointerDown(*button);
    runtime.ApplicationPause(true);
    // Sampled again after the pause, since the release and press above may have changed the count.
    // The 0.5 s wait is well past the 0.2 s delay, so a surviving hold would show.
    before = clicks;
    Seconds(0.5f);
    EXPECT_EQ(clicks, before);
}

TEST_F(PushButtonTest, ClickabilityFollowsTheCallerAndShowsTheVeil) {
    PushButton* button = MakeButton("Veiled");
    std::vector<bool> changes;
    button->onInteractableChangeAction = [&](bool clickable) { changes.push_back(clickable); };
    Frames(1);
    EXPECT_TRUE(button->isInteractable());
    EXPECT_TRUE(ListedClickable(*button));

    button->SetIsInteractable(false);
    button->SetIsInteractable(false);
    EXPECT_FALSE(button->isInteractable());
    EXPECT_FALSE(ListedClickable(*button));
    // Two equal calls give one report, and being clickable from the start gives none: the callback
    // fires on changes.
    EXPECT_EQ(changes, std::vector<bool>{false});
    int clicks = 0;
    button->onClick.AddCallable([&] { ++clicks; });
    Tap(*button);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PushButtonTest, BounceLoopWaitsPunchesPausesAndStopsAtNormalScale) {
    // The checks below follow this timeline: still until 0.5 s, a punch until 0.9 s, a pause until
    // 1.4 s, then the next punch.
    PushButton* button = MakeButton("Bouncy", [](PushButton& b) { b.SetBouncing(true, 0.5f, 0.5f, 0.4f); });
    Frames(1);
    // Steps through the given time and returns the largest distance from scale 1. The small
    // tolerance keeps float rounding from adding an extra frame.
    auto deviation = [&](float seconds) {
        float most = 0.0f;
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            FrameOf(kFrame);
            most = std::max(most, std::abs(button->animationScale() - 1.0f));
        }
        return most;
    };
    // The windows stop a little short of each change or reach slightly past it, so a frame of
    // rounding does not put a punch into a quiet window.
    EXPECT_LT(deviation(0.48f), 1e-4f);
    float punch = deviation(0.42f);
    EXPECT_GT(punch, 0.02f);
    EXPECT_LE(punch, 0.1f + 1e-3f);
    EXPECT_LT(deviation(0.45f), 1e-3f) << "the pause";
    EXPECT_GT(deviation(0.4f), 0.02f) << "the next punch";

    button->StopBouncing();
    // No frame is run in between, so the stop itself restores the scale. The 1.5 s that follow
    // outlast a whole 0.9 s loop, so a loop still running would show.
    EXPECT_FLOAT_EQ(button->animationScale(), 1.0f);
    EXPECT_LT(deviation(1.5f), 1e-4f);

    // A clickable button bounces again; becoming unclickable stops it.
    button->StartBouncing();
    button->SetIsInteractable(false);
    EXPECT_FALSE(button->isBouncingNow());
    EXPECT_LT(deviation(1.5f), 1e-4f);
}

TEST_F(PushButtonTest, ShineLoopRunsOnlyWhileClickable) {
    PushButton* button = MakeButton("Shiny", [](PushButton& b) { b.SetShining(true); });
    Frames(1);
    EXPECT_TRUE(button->isShiningNow());
    button->SetIsInteractable(false);
    EXPECT_FALSE(button->isShiningNow());
    button->SetIsInteractable(true);
    EXPECT_TRUE(button->isShiningNow());
    // Deactivating the object ends the shine too, although the button is still set as clickable.
    button->gameObject().SetActive(false);
    EXPECT_FALSE(button->isShiningNow());
}

TEST_F(PushButtonTest, UnlockAnimationRunsItsTimedSteps) {
    PushButton* button = MakeButton("Unlock");
    Frames(1);
    // Starts unclickable so that the animation's own switch to clickable at 0.7 s can be seen.
    button->SetIsInteractable(false);
    int finished = 0;
    button->onUnlockAnimationFinishedAction = [&] { ++finished; };
    engine::GameObject* fx = button->unlockFXGO();
    ASSERT_NE(fx, nullptr);

    button->LaunchUnlockAnimation();
    EXPECT_FALSE(fx->activeSelf());
    Frames(1);
    EXPECT_TRUE(fx->activeSelf()) << "the next frame";
    Seconds(0.6f);
    EXPECT_FALSE(button->isInteractable()) << "before 0.7 s";
    Seconds(0.15f);
    EXPECT_TRUE(button->isInteractable()) << "after 0.7 s";
    EXPECT_NEAR(button->animationScale(), 1.0f, 1e-4f);
    // 0.6 + 0.15 + 0.2 = 0.95 s plus the first frame, still short of the punch at 1.0 s.
    Seconds(0.2f);
    EXPECT_NEAR(button->animationScale(), 1.0f, 1e-4f) << "no punch before 1.0 s";
    float punch = 0.0f;
    // Sampled frame by frame because the punch returns to 1; the window has to end before the
    // finish callback at 1.25 s.
    for (int i = 0; i < 12; ++i) {
        FrameOf(kFrame);
        punch = std::max(punch, std::abs(button->animationScale() - 1.0f));
    }
    EXPECT_GT(punch, 0.05f) << "the punch after 1.0 s";
    EXPECT_EQ(finished, 0);
    Seconds(0.1f);
    EXPECT_EQ(finished, 1) << "at 1.25 s";
    EXPECT_TRUE(fx->activeSelf());
    Seconds(0.3f);
    EXPECT_FALSE(fx->activeSelf()) << "at 1.5 s";
    // Checked again after the effect has gone, to show that the callback fires once.
    EXPECT_EQ(finished, 1);
}

TEST_F(PushButtonTest, HideFadesOutAndStopsTouchesShowBringsItBack) {
    PushButton* button = MakeButton("Fading");
    Frames(1);
    button->Hide(0.3f);
    // Clickability changes at the call, while leaving the list of shown buttons is checked after
    // the 0.3 s fade.
    EXPECT_FALSE(button->isInteractable());
    Seconds(0.35f);
    EXPECT_FALSE(Listed(*button));
    button->Show(0.3f);
    EXPECT_TRUE(button->isInteractable());
    Seconds(0.35f);
    EXPECT_TRUE(ListedClickable(*button));
}

TEST_F(PushButtonTest, NotificationBadgeAndSelectedMarker) {
    PushButton* button = MakeButton("Badge");
    Frames(1);
    button->ShowNotification("!");
    EXPECT_TRUE(button->isNotificationShown());
    button->HideNotification();
    EXPECT_FALSE(button->isNotificationShown());
    button->SetSelected(true);
    EXPECT_TRUE(button->isSelected());
    button->SetText("2 LEVELS");
    EXPECT_EQ(button->Text(), "2 LEVELS");
}

// ---------------------------------------------------------------- buttons that offer a video

class AdButtonTest : public PushButtonTest {};

TEST_F(AdButtonTest, WithAdsDisabledTheButtonIsHiddenForGood) {
    AppHarness app(false);
    PushButton* button =
        MakeButton("WinPanel_RVMultiplyCollectBtn", [](PushButton& b) { b.SetAdButton(true); });
    // A ready video must make no difference when ads are off.
    app.videos.ready = true;
    Seconds(1.5f);
    EXPECT_TRUE(button->isHiddenForGood());
    EXPECT_FALSE(button->gameObject().activeSelf());
    // Activating the object from outside does not bring it back: within a frame it is inactive
    // again, and Show has no effect either.
    button->gameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(button->gameObject().activeSelf());
    button->Show(0.0f);
    EXPECT_FALSE(Listed(*button));
}

TEST_F(AdButtonTest, NotClickableWithoutAVideoAndClickableWithinASecondOfOne) {
    AppHarness app(true);
    PushButton* button =
        MakeButton("WinPanel_RVMultiplyCollectBtn", [](PushButton& b) { b.SetAdButton(true); });
    Seconds(1.5f);
    EXPECT_TRUE(button->gameObject().activeInHierarchy());
    EXPECT_FALSE(button->isInteractable());
    EXPECT_FALSE(ListedClickable(*button));

    app.videos.ready = true;
    const double ready = runtime.time().time;
    // Steps until the button notices the video; the 2.0 s limit keeps a failure from looping
    // forever.
    while (!button->isInteractable() && runtime.time().time - ready < 2.0)
        FrameOf(kFrame);
    EXPECT_TRUE(button->isInteractable());
    // Availability may be noticed up to a second late, plus the frame in which it is seen.
    EXPECT_LE(runtime.time().time - ready, 1.0 + kFrame);
    EXPECT_TRUE(ListedClickable(*button));

    // The caller's wish still counts.
    button->SetIsInteractable(false);
    // A video is still ready here, so both the caller's setting and the availability have to allow
    // a click.
    EXPECT_FALSE(button->isInteractable());
    button->SetIsInteractable(true);

    // Losing the network makes it unclickable again.
    app.videos.network = false;
    // Slightly more than the one second within which a change in availability is noticed.
    Seconds(1.1f);
    EXPECT_FALSE(button->isInteractable());
}

TEST_F(AdButtonTest, AnAdButtonEnabledLaterReadsTheAvailabilityAtOnce) {
    AppHarness app(true);
    app.videos.ready = true;
    PushButton* button = MakeButton("LosePopup_reviveRVBtn", [](PushButton& b) { b.SetAdButton(true); });
    Frames(1);
    button->gameObject().SetActive(false);
    // Changed while the object is inactive, and no frame runs before the check, so the new state
    // must be read during activation and not by a later timed check.
    app.videos.ready = false;
    button->gameObject().SetActive(true);
    EXPECT_FALSE(button->isInteractable());
}

} // namespace
