// The window's focus and minimise events through the platforms: which sequences send the application to
// the background and back, what the runtime hears, and that the held input goes with the focus. Events
// are injected through the platform's seam, and on the windowed platform also sent as SDL's own.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "support/MissingOnThisMachine.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

class PauseLog : public Behaviour {
public:
    std::vector<std::string> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
};

using Events = std::vector<WindowEvent>;
using Calls = std::vector<std::string>;

struct Case {
    const char* name;
    Events events;
    Calls calls;
    bool background;
};

const Case kCases[] = {
    {"focus lost then back", {WindowEvent::FocusLost, WindowEvent::FocusGained}, {"pause", "resume"}, false},
    {"focus lost", {WindowEvent::FocusLost}, {"pause"}, true},
    // Minimising takes the focus too: one pause; restoring alone does not bring it back.
    {"minimised", {WindowEvent::FocusLost, WindowEvent::Minimized}, {"pause"}, true},
    {"restored without the focus",
     {WindowEvent::FocusLost, WindowEvent::Minimized, WindowEvent::Restored},
     {"pause"},
     true},
    {"restored and focused",
     {WindowEvent::FocusLost, WindowEvent::Minimized, WindowEvent::Restored, WindowEvent::FocusGained},
     {"pause", "resume"},
     false},
    {"minimised while focused", {WindowEvent::Minimized, WindowEvent::Restored}, {"pause", "resume"}, false},
    {"focused again while minimised",
     {WindowEvent::Minimized, WindowEvent::FocusLost, WindowEvent::FocusGained},
     {"pause"},
     true},
    {"nothing changes", {WindowEvent::FocusGained, WindowEvent::Restored}, {}, false},
};

TEST(WindowFocusTest, InjectedEventsPauseAndResumeTheHeadlessRuntimeOnceEach) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        HeadlessPlatform platform;
        std::string error;
        ASSERT_TRUE(platform.Initialize(PlatformOptions{}, error)) << error;
        PauseLog* log = GameObject::Create("Log")->AddComponent<PauseLog>();
        runtime.input().FeedPointer(PointerEventType::Down, 0, {100.0f, 100.0f});
        runtime.input().FeedKey(Key::Left, true);
        runtime.Frame(1.0f / 60.0f);
        ASSERT_EQ(runtime.input().touchCount(), 1);

        for (WindowEvent event : c.events)
            platform.InjectWindowEvent(event);
        EXPECT_TRUE(log->calls.empty()) << "injected events wait for PumpEvents";
        ASSERT_TRUE(platform.PumpEvents(runtime));
        runtime.Frame(1.0f / 60.0f);
        runtime.Frame(1.0f / 60.0f);
        EXPECT_EQ(log->calls, c.calls);
        EXPECT_EQ(platform.inBackground(), c.background);
        EXPECT_EQ(runtime.applicationPaused(), c.background);
        // Going to the background lets go of everything held.
        const bool released = !c.calls.empty();
        EXPECT_EQ(runtime.input().touchCount(), released ? 0 : 1);
        EXPECT_EQ(runtime.input().GetKey(Key::Left), !released);
    }
}

// The windowed platform on SDL's offscreen driver: SDL's own window events, and injected ones, take the
// same path; a button held when the focus goes is forgotten, so the next press is a new one.
class SdlWindowFocusGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!platform.Initialize(PlatformOptions{}, error))
            FOAMLANE_MISSING_ON_THIS_MACHINE("no window on this machine (" + error + ")");
        windowId = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        log = GameObject::Create("Log")->AddComponent<PauseLog>();
        Frame();
    }
    void Push(Uint8 windowEvent) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId;
        event.window.event = windowEvent;
        SDL_PushEvent(&event);
    }
    void PushMouseButton(bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = 100;
        event.button.y = 100;
        SDL_PushEvent(&event);
    }
    void Frame() {
        ASSERT_TRUE(platform.PumpEvents(runtime));
        runtime.Frame(1.0f / 60.0f);
    }

    Runtime runtime;
    SdlPlatform platform;
    Uint32 windowId = 0;
    PauseLog* log = nullptr;
};

TEST_F(SdlWindowFocusGlTest, SdlAndInjectedWindowEventsPauseAndTheHeldButtonIsForgotten) {
    PushMouseButton(true);
    Frame();
    ASSERT_EQ(runtime.input().touchCount(), 1);

    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    EXPECT_EQ(log->calls, (Calls{"pause"}));
    EXPECT_TRUE(platform.inBackground());
    EXPECT_TRUE(runtime.applicationPaused());
    Frame();
    EXPECT_EQ(runtime.input().touchCount(), 0);

    Push(SDL_WINDOWEVENT_RESTORED);
    Frame();
    EXPECT_TRUE(platform.inBackground()) << "restored, but without the focus";
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_EQ(log->calls, (Calls{"pause", "resume"}));
    EXPECT_FALSE(runtime.applicationPaused());

    // The button came up while the window was away: the next press counts as a press.
    PushMouseButton(true);
    Frame();
    ASSERT_EQ(runtime.input().touchCount(), 1);
    EXPECT_EQ(runtime.input().GetTouch(0).phase, TouchPhase::Began);

    platform.InjectWindowEvent(WindowEvent::Minimized);
    Frame();
    EXPECT_EQ(log->calls, (Calls{"pause", "resume", "pause"}));
    EXPECT_TRUE(platform.inBackground());
    Frame();
    EXPECT_EQ(runtime.input().touchCount(), 0);
}

} // namespace
