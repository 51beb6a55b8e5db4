#include "app/Application.h"

#include "app/AppIcon.h"
#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/FileDescriptorBuffer.h"
#include "app/LaunchError.h"
#include "app/PlatformFactory.h"
#include "app/RecordedLineBuffer.h"
#include "app/ReplayPlatform.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ShowcaseScene.h"
#include "engine/audio/AudioMixer.h"
#include "engine/automation/AutomationServer.h"
#include "engine/automation/UiCommands.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessShortcuts.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PicturesFolder.h"
#include "engine/platform/WallClock.h"

#include <SDL.h>
#include <cassert>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <string_view>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace app {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

// How long the sound takes to fade when the game pauses or goes on.
constexpr float kPauseFadeSeconds = 0.25f;
// Longest sleep of the loop while paused in the background (bounds how late a stop signal is seen).
constexpr float kIdleWaitSeconds = 0.25f;
// Pixel size of the window icon.
constexpr int kWindowIconPixels = 128;

void OnStopSignal(int) {
    g_stopSignal = 1;
}

// Installs the stop handlers for the life of the loop. No SA_RESTART: a read of the command stream
// blocked in the kernel returns, so a controlled run ends too.
class StopSignals {
public:
    StopSignals() {
        g_stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_previousInt);
        sigaction(SIGTERM, &action, &m_previousTerm);
    }
    ~StopSignals() {
        sigaction(SIGINT, &m_previousInt, nullptr);
        sigaction(SIGTERM, &m_previousTerm, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction m_previousInt {};
    struct sigaction m_previousTerm {};
};

uint64_t SeedFromClock() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto steady = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
           (static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(steady).count())
            << 17) ^
           static_cast<uint64_t>(::getpid());
}

} // namespace

int Application::Main(int argc, const char* const* argv, const std::function<void(Application&)>& configure) {
    LaunchOptions options;
    if (std::optional<int> exitCode = CommandLine::Parse(argc, argv, options, std::cout, std::cerr))
        return *exitCode;
    Application application(std::move(options));
    if (configure)
        configure(application);
    return application.Run();
}

Application::Application(LaunchOptions options)
    : m_options(std::move(options)), m_registerScenes(&Application::RegisterShowcaseScene) {}

Application::~Application() = default;

bool Application::OpenReplay(std::string& error) {
    if (!m_options.replayPath.empty()) {
        m_player = ReplayPlayer::Load(m_options, error);
        if (!m_player)
            return false;
    }
    if (!ResolveDefaults(error))
        return false;
    if (m_player && !m_player->Prepare(m_options, error))
        return false;
    if (!m_options.recordPath.empty()) {
        m_recorder = ReplayRecorder::Open(m_options, error);
        if (!m_recorder)
            return false;
    }
    return true;
}

nlohmann::ordered_json Application::StateSnapshot() {
    if (m_server)
        return m_server->State();
    engine::AutomationServer server(*m_runtime, *this, engine::WallClock::Shared());
    engine::UiCommands::Register(server, *m_runtime);
    if (m_setupAutomation)
        m_setupAutomation(server, *m_runtime, m_options);
    return server.State();
}

engine::Runtime& Application::runtime() {
    assert(m_runtime && "the runtime exists only while Application::Run runs");
    return *m_runtime;
}

engine::Platform& Application::platform() {
    assert(m_platform && "the platform exists only while Application::Run runs");
    return *m_platform;
}

void Application::RegisterShowcaseScene(engine::Runtime& runtime, const LaunchOptions&) {
    ShowcaseScene::Register(runtime);
}

int Application::Run() {
    try {
        return RunInside();
    } catch (const LaunchError& error) {
        m_runtime = nullptr;
        m_platform = nullptr;
        std::cerr << "foamlane: " << error.what() << "\n";
        return error.exitCode();
    } catch (const std::exception& error) {
        m_runtime = nullptr;
        m_platform = nullptr;
        std::cerr << "foamlane: " << error.what() << "\n";
        return 1;
    }
}

bool Application::ResolveDefaults(std::string& error) {
    namespace fs = std::filesystem;
    if (m_options.dataDir.empty()) {
        char* pref = SDL_GetPrefPath("", "foamlane");
        if (!pref) {
            error = std::string("no data folder: ") + SDL_GetError() + " (give one with --data-dir)";
            return false;
        }
        m_options.dataDir = pref;
        SDL_free(pref);
    } else {
        std::error_code ec;
        fs::create_directories(m_options.dataDir, ec);
        if (ec || !fs::is_directory(m_options.dataDir, ec)) {
            error = "--data-dir: cannot use '" + m_options.dataDir + "' as a folder" +
                    (ec ? ": " + ec.message() : std::string());
            return false;
        }
    }
    if (m_options.contentDir.empty()) {
        m_options.contentDir = DefaultContentFolder(ExecutableFolder()).string();
        std::error_code ec;
        if (!fs::is_directory(m_options.contentDir, ec))
            engine::Log::Info("No content folder at {}", m_options.contentDir);
    }
    if (!m_options.seedGiven)
        m_options.seed = SeedFromClock();
    return true;
}

int Application::RunInside() {
    engine::Log::SetEchoLevel(m_options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    std::string error;
    if (!OpenReplay(error)) {
        std::cerr << "foamlane: " << error << "\n";
        return 2;
    }
    engine::Log::Info("seed {}, data folder {}, content folder {}", m_options.seed, m_options.dataDir,
                      m_options.contentDir);

    engine::WallClock& clock = engine::WallClock::Shared();
    clock.UseSystemClock();
    if (m_options.tzOffsetMinutes)
        clock.SetLocalOffsetMinutes(*m_options.tzOffsetMinutes);
    if (m_options.clockUtc) {
        if (!m_options.tzOffsetMinutes)
            clock.SetLocalOffsetMinutes(0);
        clock.Set(*m_options.clockUtc);
    }
    engine::Random::Shared().Seed(m_options.seed);

    // The platform outlives the runtime: objects may release GPU resources as they go.
    std::unique_ptr<engine::Platform> platform;
    engine::HeadlessShortcuts::ConfigureForRun(m_options.headless);
    if (m_options.headless)
        platform = std::make_unique<engine::HeadlessPlatform>();
    else
        platform = CreateWindowPlatform();
    if (!platform) {
        std::cerr << "foamlane: this build has no window platform (run with --headless)\n";
        return 1;
    }
    if (m_recorder || m_player) {
        auto replayPlatform =
            std::make_unique<ReplayPlatform>(std::move(platform), m_recorder.get(), m_player.get());
        m_replayPlatform = replayPlatform.get();
        platform = std::move(replayPlatform);
    }
    engine::PlatformOptions platformOptions;
    platformOptions.windowWidth = m_options.windowWidth;
    platformOptions.windowHeight = m_options.windowHeight;
    platformOptions.headlessFrameTime = m_options.frameTime;
    // A window reads the content on a worker while its GL context and shaders come up. The worker
    // starts once the window is open, with the GL driver loaded: a thread started before that made
    // the process's exit about 8 ms slower on Mesa's software driver. It has its own copy of the
    // options; its result waits in the future until the scenes are registered (a failed start leaves
    // it unread). Headless reads the content where the scenes are registered.
    std::future<void> content;
    if (m_loadContent && !m_options.showcase) {
        platformOptions.onWindowOpen = [this, &content] {
            try {
                content = std::async(std::launch::async,
                                     [load = m_loadContent, options = m_options] { load(options); });
            } catch (const std::system_error&) {
                // No thread to spare: the content is read where the scenes are registered.
            }
        };
    }
    if (!platform->Initialize(platformOptions, error)) {
        std::cerr << "foamlane: " << error << "\n";
        return 1;
    }
    if (!m_options.headless) {
        // A video driver without a desktop (offscreen, dummy) shows no icon: drawing it is skipped.
        const char* videoDriver = SDL_GetCurrentVideoDriver();
        const std::string_view driver = videoDriver ? videoDriver : "";
        if (driver != "offscreen" && driver != "dummy")
            platform->SetWindowIcon(AppIcon::Draw(kWindowIconPixels), kWindowIconPixels);
        const std::filesystem::path pictures =
            engine::PicturesFolder::Find().value_or(std::filesystem::path(m_options.dataDir));
        platform->SetScreenshotFolder(pictures.string());
        engine::Log::Info("Screenshots (F12) go to {}", pictures.string());
    }

    engine::Runtime runtime;
    // The automated modes play on whatever the window does; the window loop and the protocol pause.
    runtime.SetPauseStopsGameTime(m_options.pauseOnFocusLoss && !m_options.frames &&
                                  !m_options.autoplayLevels);
    m_runtime = &runtime;
    m_platform = platform.get();
    m_stopped = false;
    m_pauseSound = false;
    m_pauseShown = false;
    m_quitDone = false;
    m_quitExitCode = 0;
    StopSignals signals;
    // Past a file-size limit (ulimit -f) a write fails with EFBIG instead of the signal ending the game
    // mid-save: the save path then keeps the old file, logs, and tries again later.
    std::signal(SIGXFSZ, SIG_IGN);

    runtime.input().SetScreenSize(platform->width(), platform->height());
    if (m_options.showcase) {
        RegisterShowcaseScene(runtime, m_options);
    } else {
        if (content.valid())
            content.get();
        else if (m_loadContent)
            m_loadContent(m_options);
        if (m_registerScenes)
            m_registerScenes(runtime, m_options);
    }
    if (!runtime.sceneManager().IsRegistered(0)) {
        std::cerr << "foamlane: no scene is registered as scene 0\n";
        m_runtime = nullptr;
        m_platform = nullptr;
        return 1;
    }
    runtime.sceneManager().LoadScene(0);

    int exitCode = 0;
    if (m_options.IsControlled() || (m_player && m_player->protocol())) {
        exitCode = RunControlled();
    } else if (m_options.frames) {
        for (int64_t i = 0; i < *m_options.frames && RunFrame(); ++i) {
        }
    } else if (m_options.autoplayLevels) {
        if (m_autoplay) {
            exitCode = m_autoplay(*this, *m_options.autoplayLevels);
        } else {
            std::cerr << "autoplay: no levels to play yet\n";
            exitCode = 1;
        }
    } else if (m_player) {
        // A recorded window session: its frames back to back, as many as were recorded.
        while (RunFrame()) {
        }
    } else {
        RunInteractive();
    }
    Quit();
    if (exitCode == 0)
        exitCode = m_quitExitCode;
    // The shared mixer outlives the run: leave it playing for whoever opens it next.
    if (m_pauseSound)
        engine::AudioMixer::Shared().ResumeAndFadeIn(0.0f);

    runtime.DestroyAllImmediate();
    if (m_recorder && !m_recorder->Finish(exitCode, error)) {
        std::cerr << "foamlane: " << error << "\n";
        exitCode = exitCode ? exitCode : 1;
    }
    if (m_player)
        exitCode = m_player->Check(m_replayPlatform->frames(), exitCode, std::cerr);
    m_runtime = nullptr;
    m_platform = nullptr;
    return exitCode;
}

int Application::RunControlled() {
    // Answers go to a private copy of standard output; descriptor 1 is pointed at standard error, so
    // nothing printed by anyone else can break the answer stream.
    std::cout.flush();
    std::fflush(stdout);
    const int answerFd = ::dup(STDOUT_FILENO);
    if (answerFd < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        if (answerFd >= 0)
            ::close(answerFd);
        std::cerr << "foamlane: cannot set up the answer stream\n";
        return 1;
    }
    // Puts standard output back however the session ends.
    struct RestoreStdout {
        int fd;
        ~RestoreStdout() {
            std::fflush(stdout);
            ::dup2(fd, STDOUT_FILENO);
            ::close(fd);
        }
    } restore{answerFd};
    // A reader that goes away must end the run, not kill it.
    std::signal(SIGPIPE, SIG_IGN);

    FileDescriptorBuffer answerBuffer(answerFd);
    std::ostream answers(&answerBuffer);
    engine::AutomationServer server(*m_runtime, *this, engine::WallClock::Shared());
    engine::UiCommands::Register(server, *m_runtime);
    if (m_setupAutomation)
        m_setupAutomation(server, *m_runtime, m_options);
    m_server = &server;
    // A recorded session keeps each line with the frame it came before.
    auto serve = [&](std::istream& in) {
        if (!m_recorder)
            return server.Run(in, answers);
        RecordedLineBuffer tee(in, [this](const std::string& line) { m_recorder->RecordCommand(line); });
        std::istream teed(&tee);
        server.Run(teed, answers);
    };
    int exitCode = 0;
    if (m_player) {
        RecordedLineBuffer tee(m_player->commands(), [this](const std::string&) {
            m_player->CommandTaken(m_replayPlatform->frames());
        });
        std::istream teed(&tee);
        server.Run(teed, answers);
    } else if (m_options.controlStdin) {
        serve(std::cin);
    } else {
        std::ifstream script(m_options.scriptPath);
        if (!script) {
            std::cerr << "foamlane: --script: cannot read '" << m_options.scriptPath << "'\n";
            exitCode = 2;
        } else {
            serve(script);
        }
    }
    m_server = nullptr;
    answers.flush();
    return exitCode;
}

void Application::RunInteractive() {
    engine::FrameLimiter limiter;
    const auto secondsNow = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    while (!m_stopped) {
        if (IdleInBackground())
            continue;
        if (!RunFrame())
            break;
        // A window runs at most at the target frame rate: the frame goes on screen (WaitForEvents shows
        // it), then the rest of its interval is slept. Headless runs as fast as it can.
        limiter.SetFrameRate(m_runtime->targetFrameRate());
        const double sleep = limiter.SleepBeforeNextFrame(secondsNow());
        if (sleep > 0.0 && !m_platform->IsHeadless()) {
            const double wakeAt = secondsNow() + sleep;
            m_platform->WaitForEvents(static_cast<float>(sleep));
            const double left = wakeAt - secondsNow();
            if (left > 0.0)
                std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
}

bool Application::IdleInBackground() {
    if (!m_platform->inBackground() || !m_runtime->pauseStopsGameTime()) {
        m_pauseShown = false;
        return false;
    }
    // The first frame in the background draws what the game shows for the pause.
    if (!m_pauseShown) {
        m_pauseShown = true;
        return false;
    }
    m_platform->WaitForEvents(kIdleWaitSeconds);
    if (g_stopSignal || m_runtime->quitRequested() || !m_platform->PumpEvents(*m_runtime)) {
        m_stopped = true;
        return true;
    }
    SyncPauseSound();
    if (m_platform->TakeRedrawRequest())
        m_pauseShown = false;
    return true;
}

void Application::SyncPauseSound() {
    engine::AudioMixer& mixer = engine::AudioMixer::Shared();
    const bool paused = m_runtime->applicationPaused() && m_runtime->pauseStopsGameTime();
    if (paused != m_pauseSound) {
        m_pauseSound = paused;
        if (paused)
            mixer.FadeOutAndPause(kPauseFadeSeconds);
        else
            mixer.ResumeAndFadeIn(kPauseFadeSeconds);
    }
    mixer.Update();
}

bool Application::RunFrame() {
    if (m_stopped || !m_runtime)
        return false;
    if (g_stopSignal || m_runtime->quitRequested() || !m_platform->PumpEvents(*m_runtime)) {
        m_stopped = true;
        return false;
    }
    SyncPauseSound();
    const float frameTime = m_platform->NextFrameTime();
    engine::WallClock::Shared().Tick(frameTime);
    m_runtime->Frame(frameTime);
    m_platform->Present();
    return true;
}

void Application::Quit() {
    if (m_quitDone || !m_runtime)
        return;
    m_quitDone = true;
    m_stopped = true;
    if (!m_options.screenshotPath.empty()) {
        std::string error;
        if (!Screenshot(m_options.screenshotPath, error)) {
            std::cerr << "foamlane: --screenshot: " << error << "\n";
            m_quitExitCode = 1;
        }
    }
    if (m_recorder || m_player) {
        nlohmann::ordered_json state = StateSnapshot();
        if (m_recorder)
            m_recorder->KeepEndState(state);
        if (m_player)
            m_player->KeepEndState(std::move(state));
    }
    m_runtime->ApplicationQuit();
}

bool Application::Screenshot(const std::string& path, std::string& error) {
    if (!m_platform) {
        error = "no platform is running";
        return false;
    }
    return m_platform->Screenshot(path, error);
}

} // namespace app
