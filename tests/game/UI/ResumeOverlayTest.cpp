// The run's pause: what holds game time after the application comes back, and which presses go on.
#include "game/UI/ResumeOverlay.h"

#include "UITestSupport.h"
#include "engine/core/Time.h"

#include <string>

using namespace game;
using namespace game::testing;

namespace {

// Pauses and resumes the runtime and checks when the overlay holds game time and what releases it.
// The constructor builds a canvas with the overlay on it, and AwayAndBack leaves the overlay ready
// to take a press. A test then feeds a pointer or key event and runs a frame before it looks at
// the result. The checks read both the overlay's waiting() and the runtime's own stopped or held
// state, since either could be right while the other is not.
class ResumeOverlayTest : public UIFixture {
protected:
    ResumeOverlayTest() {
        canvas = engine::Canvas::Create("NoticeCanvas", 200);
        // The lambda reads inRun when it is called, so a test that changes the field later reaches
        // this same overlay.
        overlay = ResumeOverlay::Create(canvas->rectTransform(), [this] { return inRun; });
        Frames(1);
    }
    // Away and back, then past the guard that ignores the click bringing the window back.
    void AwayAndBack() {
        runtime.ApplicationPause(true);
        Frames(30);
        runtime.ApplicationPause(false);
        Frames(1);
        // The extra 0.05 s keeps the next press off the guard's exact edge, where the frame step
        // could decide the result.
        Seconds(ResumeOverlay::kGuardSeconds + 0.05f);
    }
    bool Shown() const { return overlay->m_panel->activeSelf(); }

    engine::Canvas* canvas = nullptr;
    ResumeOverlay* overlay = nullptr;
    bool inRun = true;
};

TEST_F(ResumeOverlayTest, ARunWaitsForThePlayersPressAfterComingBack) {
    const double start = engine::Time::GameTime();
    runtime.ApplicationPause(true);
    EXPECT_TRUE(overlay->waiting());
    EXPECT_TRUE(Shown()) << "shown at once, so the window shows it while away";
    Frames(60);
    runtime.ApplicationPause(false);
    Frames(60);
    EXPECT_TRUE(overlay->waiting());
    EXPECT_TRUE(runtime.gameTimeStopped());
    // Compared exactly, with no tolerance: a clock that stands still adds nothing, so even one
    // frame's step would show here.
    EXPECT_EQ(engine::Time::GameTime(), start) << "no game time passed away or back";

    runtime.input().FeedPointer(engine::PointerEventType::Down, 0, {270.0f, 480.0f});
    Frames(1);
    EXPECT_FALSE(overlay->waiting());
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(runtime.gameTimeStopped());
    // One more frame before the clock is checked: the frame that took the press may have begun
    // with time still stopped.
    Frames(1);
    EXPECT_GT(engine::Time::GameTime(), start);
    runtime.input().FeedPointer(engine::PointerEventType::Up, 0, {270.0f, 480.0f});
    Frames(1);
}

TEST_F(ResumeOverlayTest, PressesBeforeOrJustAfterTheReturnDoNotCount) {
    runtime.ApplicationPause(true);
    Frames(1);
    // Still away (the protocol can press while paused).
    runtime.input().FeedPointer(engine::PointerEventType::Down, 1, {270.0f, 480.0f});
    Frames(1);
    runtime.input().FeedPointer(engine::PointerEventType::Up, 1, {270.0f, 480.0f});
    Frames(1);
    EXPECT_TRUE(overlay->waiting());
    // The click that brings the window back.
    runtime.ApplicationPause(false);
    // Fed with no frame after the return, so this press falls inside the guard whatever the frame
    // length.
    runtime.input().FeedPointer(engine::PointerEventType::Down, 0, {270.0f, 480.0f});
    Frames(1);
    EXPECT_TRUE(overlay->waiting());
    // Held on past the guard: still the same press.
    Seconds(ResumeOverlay::kGuardSeconds + 0.1f);
    EXPECT_TRUE(overlay->waiting());
    runtime.input().FeedPointer(engine::PointerEventType::Up, 0, {270.0f, 480.0f});
    Frames(1);
    // The first press that both begins after the guard has run out and follows a release, so it
    // ends the wait within a frame.
    runtime.input().FeedPointer(engine::PointerEventType::Down, 0, {270.0f, 480.0f});
    Frames(1);
    EXPECT_FALSE(overlay->waiting());
}

TEST_F(ResumeOverlayTest, AnyKeyButBackAndTheFunctionKeysGoesOn) {
    struct Case {
        const char* name;
        engine::Key key;
        bool goesOn;
    };
    const Case cases[] = {
        {"space", engine::Key::Space, true},  {"enter", engine::Key::Enter, true},
        {"left", engine::Key::Left, true},    {"w", engine::Key::W, true},
        {"back", engine::Key::Escape, false}, {"screenshot", engine::Key::F12, false},
        {"f1", engine::Key::F1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AwayAndBack();
        // Without a wait to end, the keys that go on would pass this case without doing anything.
        ASSERT_TRUE(overlay->waiting());
        runtime.input().FeedKey(c.key, true);
        // Down and up arrive before the same frame, so a tap shorter than a frame has to count
        // too.
        runtime.input().FeedKey(c.key, false);
        Frames(1);
        EXPECT_EQ(overlay->waiting(), !c.goesOn);
        // The stick alone is no press either.
        runtime.input().FeedAnalogAxes(1.0f, 0.0f);
        Frames(2);
        runtime.input().FeedAnalogAxes(0.0f, 0.0f);
        EXPECT_EQ(overlay->waiting(), !c.goesOn);
        // Escape, F12 and F1 leave the overlay up, so a press near the corner ends the wait. The
        // cases share one overlay and each must leave it idle for the next.
        if (overlay->waiting()) {
            runtime.input().FeedPointer(engine::PointerEventType::Down, 1, {10.0f, 10.0f});
            Frames(1);
            runtime.input().FeedPointer(engine::PointerEventType::Up, 1, {10.0f, 10.0f});
            Frames(1);
        }
        ASSERT_FALSE(overlay->waiting());
    }
}

TEST_F(ResumeOverlayTest, MenusAndAPauseThatKeepsTimeRunningGoOnAtOnce) {
    struct Case {
        const char* name;
        bool inRun;
        bool pauseStops;
    };
    for (Case c : {Case{"menus", false, true}, Case{"pausing keeps time running", true, false}}) {
        SCOPED_TRACE(c.name);
        inRun = c.inRun;
        runtime.SetPauseStopsGameTime(c.pauseStops);
        runtime.ApplicationPause(true);
        EXPECT_FALSE(Shown());
        // In the menus case time is stopped with no overlay shown, by the pause alone; in the
        // other case it keeps running.
        EXPECT_EQ(runtime.gameTimeStopped(), c.pauseStops);
        Frames(10);
        runtime.ApplicationPause(false);
        // Checked before any frame runs: the return itself has to let time go on.
        EXPECT_FALSE(overlay->waiting());
        EXPECT_FALSE(runtime.gameTimeStopped());
    }
}

TEST_F(ResumeOverlayTest, AnOverlayThatGoesAwayLeavesNoHoldBehind) {
    AwayAndBack();
    ASSERT_TRUE(runtime.gameTimeHeld());
    overlay->gameObject().SetActive(false);
    // No frame runs after the switch-off, so the hold must be dropped by the deactivation and not
    // by a later update.
    EXPECT_FALSE(runtime.gameTimeHeld());
}

} // namespace
