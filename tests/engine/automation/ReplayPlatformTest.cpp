// What a window delivers, recorded and played back through the replay platform: pointer, keys, text,
// the stick, focus and minimise events (and the input release they bring, in their place among the
// feeds), a changed screen size and uneven frame times. The game sees the very same input frame by
// frame in the replay, and nothing of what the window delivers while it plays.
#include "app/ReplayPlatform.h"

#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/WindowFocus.h"

#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Key;
using engine::PointerEventType;
using engine::Vector2;
using engine::WindowEvent;

// A window whose events are a script: what each pump delivers, and each frame's time.
class ScriptedWindow final : public engine::Platform {
public:
    using Pump = std::function<void(engine::Runtime&, engine::WindowFocus&)>;

    ScriptedWindow(std::map<int, Pump> pumps, std::vector<float> frameTimes)
        : m_pumps(std::move(pumps)), m_frameTimes(std::move(frameTimes)) {}

    bool Initialize(const engine::PlatformOptions&, std::string&) override { return true; }
    bool PumpEvents(engine::Runtime& runtime) override {
        m_focus.ApplyInjected(runtime);
        if (auto it = m_pumps.find(m_pump++); it != m_pumps.end())
            it->second(runtime, m_focus);
        return true;
    }
    void InjectWindowEvent(WindowEvent event) override { m_focus.Inject(event); }
    bool inBackground() const override { return m_focus.inBackground(); }
    void WaitForEvents(float) override {}
    bool TakeRedrawRequest() override { return false; }
    float NextFrameTime() override {
        return m_frame < m_frameTimes.size() ? m_frameTimes[m_frame++] : 1.0f / 60.0f;
    }
    void Present() override {}
    bool Screenshot(const std::string&, std::string& error) override {
        error = "none";
        return false;
    }
    void SetScreenshotFolder(std::string) override {}
    void SetWindowIcon(const std::vector<uint8_t>&, int) override {}
    bool IsHeadless() const override { return false; }
    int width() const override { return 540; }
    int height() const override { return 960; }

private:
    std::map<int, Pump> m_pumps;
    std::vector<float> m_frameTimes;
    engine::WindowFocus m_focus;
    int m_pump = 0;
    size_t m_frame = 0;
};

// What the game can read of the input after a frame, as text.
std::string Seen(engine::Runtime& runtime, float frameTime) {
    const engine::Input& input = runtime.input();
    std::string text = fmt::format("dt {} screen {}x{} paused {} |", frameTime, input.screenWidth(),
                                   input.screenHeight(), runtime.applicationPaused());
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch& touch = input.GetTouch(i);
        text += fmt::format(" touch {} phase {} at {},{}", touch.fingerId, static_cast<int>(touch.phase),
                            touch.position.x, touch.position.y);
    }
    for (Key key : {Key::W, Key::Space, Key::X})
        text += fmt::format(" {}:{}{}{}", engine::KeyName(key), input.GetKey(key), input.GetKeyDown(key),
                            input.GetKeyUp(key));
    text += fmt::format(" axis {} text '{}'", input.GetAxisRaw("Horizontal"), input.textThisFrame());
    return text;
}

class ReplayPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "foamlane-replay-platform-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::create_directories(folder / "content");
        fs::create_directories(folder / "recorded");
        options.headless = true;
        options.contentDir = (folder / "content").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    fs::path folder;
    app::LaunchOptions options;
};

TEST_F(ReplayPlatformTest, TheReplayFeedsWhatTheWindowDeliveredFrameByFrame) {
    auto pointer = [](PointerEventType type, int finger, float x, float y) {
        return [=](engine::Runtime& runtime) { runtime.input().FeedPointer(type, finger, Vector2(x, y)); };
    };
    std::map<int, ScriptedWindow::Pump> delivered = {
        {0, [&](engine::Runtime& r,
                engine::WindowFocus&) { pointer(PointerEventType::Down, 0, 100.5f, 200.25f)(r); }},
        {1,
         [&](engine::Runtime& r, engine::WindowFocus&) {
             pointer(PointerEventType::Move, 0, 120.125f, 210.0f)(r);
             r.input().FeedKey(Key::W, true);
             r.input().FeedText("\xc3\xa9t\xc3\xa9");
         }},
        {2,
         [&](engine::Runtime& r, engine::WindowFocus&) {
             pointer(PointerEventType::Up, 0, 121.0f, 211.0f)(r);
             r.input().FeedAnalogAxes(0.5f, -0.25f);
             r.input().SetScreenSize(600, 1000);
         }},
        // A finger goes down and the window loses the focus in the same pump: the release comes after it.
        {3,
         [&](engine::Runtime& r, engine::WindowFocus& focus) {
             pointer(PointerEventType::Down, 1, 50.0f, 60.0f)(r);
             focus.Apply(WindowEvent::FocusLost, r);
         }},
        // Background pumps with no frame in between (the idle loop), then back.
        {4, [](engine::Runtime& r, engine::WindowFocus& focus) { focus.Apply(WindowEvent::Minimized, r); }},
        {5,
         [&](engine::Runtime& r, engine::WindowFocus& focus) {
             focus.Apply(WindowEvent::FocusGained, r);
             focus.Apply(WindowEvent::Restored, r);
             r.input().FeedBack();
         }},
        // Down and up in one pump: the up waits for the next frame.
        {6,
         [&](engine::Runtime& r, engine::WindowFocus&) {
             pointer(PointerEventType::Down, 0, 10.0f, 20.0f)(r);
             pointer(PointerEventType::Up, 0, 10.0f, 20.0f)(r);
             r.input().FeedKey(Key::Space, true);
             r.input().FeedKey(Key::Space, false);
         }},
    };
    const std::vector<float> frameTimes = {0.016f, 0.021f, 0.0333f, 0.5f, 0.017f, 0.016f, 0.016f, 0.015f};
    // The idle loop pumps twice without a frame after pump 3.
    const std::vector<int> pumpsBeforeFrame = {1, 1, 1, 1, 3, 1, 1, 1};

    std::vector<std::string> recorded;
    {
        options.dataDir = (folder / "recorded").string();
        options.recordPath = (folder / "run.jsonl").string();
        std::string error;
        std::unique_ptr<app::ReplayRecorder> recorder = app::ReplayRecorder::Open(options, error);
        ASSERT_TRUE(recorder) << error;
        engine::Runtime runtime;
        app::ReplayPlatform platform(std::make_unique<ScriptedWindow>(delivered, frameTimes), recorder.get(),
                                     nullptr);
        ASSERT_TRUE(platform.Initialize({}, error)) << error;
        for (int pumps : pumpsBeforeFrame) {
            for (int i = 0; i < pumps; ++i)
                ASSERT_TRUE(platform.PumpEvents(runtime));
            const float dt = platform.NextFrameTime();
            runtime.Frame(dt);
            recorded.push_back(Seen(runtime, dt));
        }
        // The window closes: what came with it is kept for after the last frame.
        delivered.clear();
        ASSERT_TRUE(recorder->Finish(0, error)) << error;
    }

    // While the replay plays, the window here delivers input of its own: none of it may count.
    std::map<int, ScriptedWindow::Pump> live;
    for (int pump = 0; pump < 12; ++pump)
        live[pump] = [&](engine::Runtime& r, engine::WindowFocus&) {
            r.input().FeedKey(Key::X, true);
            pointer(PointerEventType::Down, 3, 1.0f, 1.0f)(r);
            r.input().FeedText("live");
        };
    app::LaunchOptions replayOptions;
    replayOptions.replayPath = (folder / "run.jsonl").string();
    replayOptions.dataDir = (folder / "replayed").string();
    replayOptions.contentDir = options.contentDir;
    std::string error;
    std::unique_ptr<app::ReplayPlayer> player = app::ReplayPlayer::Load(replayOptions, error);
    ASSERT_TRUE(player) << error;
    fs::create_directories(replayOptions.dataDir);
    ASSERT_TRUE(player->Prepare(replayOptions, error)) << error;
    EXPECT_EQ(replayOptions.clockUtc, options.clockUtc) << "the recorded clock";

    engine::Runtime runtime;
    app::ReplayPlatform platform(std::make_unique<ScriptedWindow>(live, std::vector<float>{0.9f, 0.9f}),
                                 nullptr, player.get());
    ASSERT_TRUE(platform.Initialize({}, error)) << error;
    std::vector<std::string> replayed;
    while (platform.PumpEvents(runtime)) {
        const float dt = platform.NextFrameTime();
        runtime.Frame(dt);
        replayed.push_back(Seen(runtime, dt));
    }
    EXPECT_EQ(replayed, recorded);
    EXPECT_EQ(platform.frames(), static_cast<int64_t>(pumpsBeforeFrame.size()));
    // The recording went through the same states the test meant it to.
    ASSERT_EQ(recorded.size(), pumpsBeforeFrame.size());
    EXPECT_NE(recorded[3].find("paused true"), std::string::npos) << recorded[3];
    EXPECT_NE(
        recorded[3].find(fmt::format("touch 1 phase {}", static_cast<int>(engine::TouchPhase::Canceled))),
        std::string::npos)
        << "the focus loss released the finger that went down before it: " << recorded[3];
    EXPECT_NE(recorded[4].find("paused false"), std::string::npos) << recorded[4];
    EXPECT_NE(recorded[2].find("screen 600x1000"), std::string::npos) << recorded[2];
    EXPECT_NE(recorded[1].find("text '\xc3\xa9t\xc3\xa9'"), std::string::npos) << recorded[1];
}

} // namespace
