// The application: builds the runtime and the platform from the launch options, lets the game register
// its scenes, loads scene 0 and runs the loop in the mode the command line chose (a window until it is
// closed, N frames, the automation protocol, or autoplay), then quits the way the game expects (quit
// callbacks, the screenshot asked for) and returns the exit code: 0 normal, 2 bad arguments or bad
// data, 1 any other failure.
//
// One frame of the loop (RunFrame): platform events -> the pause's sound follows the runtime (music and
// effects fade out while the game is paused, back in when it goes on) -> the settable wall clock moves by
// the frame time -> runtime.Frame(frame time) -> present. SIGINT and SIGTERM end the loop as a quit
// would.
//
// Leaving the window pauses the game (Runtime: game time stops) unless --no-pause-on-focus-loss, and in
// the window loop (no --frames, --autoplay or protocol) nothing is drawn while it is away: the loop
// draws one frame to show the pause, again when the window asks for it, and otherwise sleeps on the
// window's events. In the foreground the window loop runs at most at the runtime's target frame rate
// (FrameLimiter: a driver's vsync paces it, else the loop sleeps); the other modes run as fast as they
// can. Screenshots taken with F12 go to the user's pictures folder (else the data folder);
// the window shows the game's icon.
// SIGXFSZ is ignored, so a write past a file-size limit fails and is handled like any failed write.
//
// The game plugs in through four seams, all optional: the content loader, the scene registrar (default:
// one empty showcase scene), the automation setup (extra protocol commands and state fields) and
// autoplay. The content loader is the registrar's work that needs neither the runtime nor the platform
// (reading the authored data): with a window it runs on a worker thread while the GL context and the
// shaders come up, headless just before the registrar; either way the registrar runs once it is done,
// and what it throws is thrown where the registrar is called.
#pragma once

#include "app/LaunchOptions.h"
#include "engine/automation/AutomationHost.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class AutomationServer;
class Platform;
class Runtime;
} // namespace engine

namespace app {

class ReplayPlayer;
class ReplayPlatform;
class ReplayRecorder;

class Application : public engine::AutomationHost {
public:
    using ContentLoader = std::function<void(const LaunchOptions&)>;
    using SceneRegistrar = std::function<void(engine::Runtime&, const LaunchOptions&)>;
    using AutomationSetup =
        std::function<void(engine::AutomationServer&, engine::Runtime&, const LaunchOptions&)>;
    // Plays `levels` levels through RunFrame, then calls Quit; returns the exit code.
    using Autoplay = std::function<int(Application&, int levels)>;

    // The whole program: parses the command line, lets `configure` plug the game's seams in, runs.
    // Returns the exit code for main.
    static int Main(int argc, const char* const* argv,
                    const std::function<void(Application&)>& configure = {});

    explicit Application(LaunchOptions options);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void SetContentLoader(ContentLoader loader) { m_loadContent = std::move(loader); }
    void SetSceneRegistrar(SceneRegistrar registrar) { m_registerScenes = std::move(registrar); }
    void SetAutomationSetup(AutomationSetup setup) { m_setupAutomation = std::move(setup); }
    void SetAutoplay(Autoplay autoplay) { m_autoplay = std::move(autoplay); }

    // Runs the whole application; returns the exit code. Call once.
    int Run();

    // With the defaults filled in once Run has started.
    const LaunchOptions& options() const { return m_options; }
    // Valid while Run runs.
    engine::Runtime& runtime();
    engine::Platform& platform();

    // One frame of the loop; false when the application has to stop (closed, quit requested, signal).
    bool RunFrame() override;
    // Quits as the application would: the --screenshot, then the quit callbacks. Runs once.
    void Quit() override;
    bool Screenshot(const std::string& path, std::string& error) override;

    // The default registrar: scene 0 is the engine showcase.
    static void RegisterShowcaseScene(engine::Runtime& runtime, const LaunchOptions& options);

private:
    int RunInside();
    // Fills in the data and content folders and the seed; false with a message (exit 2) on failure.
    bool ResolveDefaults(std::string& error);
    int RunControlled();
    // The plain window loop: frames until the window closes, idling while paused in the background.
    void RunInteractive();
    // One wait of the loop while the game is paused in the background; false when a frame is to run
    // instead (not paused, or the pause still has to be shown).
    bool IdleInBackground();
    // Fades the sound out or in when the pause began or ended since the last call.
    void SyncPauseSound();
    // --record / --replay: the recorder or player before the run; false with a message (exit 2).
    bool OpenReplay(std::string& error);
    // The protocol's `state` snapshot now, for the end of a recorded or replayed run.
    nlohmann::ordered_json StateSnapshot();

    LaunchOptions m_options;
    ContentLoader m_loadContent;
    SceneRegistrar m_registerScenes;
    AutomationSetup m_setupAutomation;
    Autoplay m_autoplay;
    engine::Runtime* m_runtime = nullptr;
    engine::Platform* m_platform = nullptr;
    engine::AutomationServer* m_server = nullptr;
    std::unique_ptr<ReplayRecorder> m_recorder;
    std::unique_ptr<ReplayPlayer> m_player;
    ReplayPlatform* m_replayPlatform = nullptr;
    bool m_stopped = false;
    bool m_pauseSound = false;
    bool m_pauseShown = false;
    bool m_quitDone = false;
    int m_quitExitCode = 0;
};

} // namespace app
