// Allocations of a real run's steady frames: the whole game as the binary runs it (its scenes, the
// interface and, with a window, the 3D renderer on SDL's offscreen driver), on a fresh save, the bot
// playing level 1 through the home screen. After a second of the run, every frame that starts and ends
// in the run is counted, up to kMeasuredFramesHeadless (kMeasuredFramesWindow with a window). Reports
// allocations per frame and wall time per frame.
#include "AllocationCounter.h"
#include "app/Application.h"
#include "app/GameEntry.h"
#include "game/core/ApplicationManager.h"
#include "game/debug/AutoPlayer.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameManager.h"
#include "tests/engine/platform/TempFolder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWarmUpFrames = 60;
// Fewer with a window: a frame there costs what the renderer and the driver take.
constexpr int kMeasuredFramesHeadless = 600;
constexpr int kMeasuredFramesWindow = 60;
// Frames the way to the run may take (start-up, the home screen's way in, the bot pressing play).
constexpr int kMaxFramesToRun = 60 * 60;

struct RunFigures {
    bool reachedRun = false;
    int frames = 0;
    uint64_t allocations = 0;
    double seconds = 0.0;
};

// The authored data beside this build (build/<preset>/data).
fs::path ContentFolder() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "data";
}

bool InRun() {
    return game::GameManager::instance && game::GameManager::instance->gameState() == game::GameState::InGame;
}

int MeasureRun(app::Application& application, int measuredFrames, RunFigures& figures) {
    int frames = 0;
    while (!game::ApplicationManager::isInitialized() || !game::GameManager::instance) {
        if (!application.RunFrame() || ++frames > kMaxFramesToRun)
            return 1;
    }
    game::AutoPlayer& bot = game::AutoPlayer::Ensure();
    bot.playScreens = true;
    bot.SetPlaying(true);
    while (!InRun()) {
        if (!application.RunFrame() || ++frames > kMaxFramesToRun)
            return 1;
    }
    figures.reachedRun = true;
    for (int i = 0; i < kWarmUpFrames && InRun(); ++i)
        application.RunFrame();
    const auto started = std::chrono::steady_clock::now();
    while (figures.frames < measuredFrames && InRun()) {
        const uint64_t before = AllocationCount();
        if (!application.RunFrame())
            break;
        // The frame that leaves the run builds the next screens: not a steady frame.
        if (!InRun())
            break;
        figures.allocations += AllocationCount() - before;
        ++figures.frames;
    }
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    bot.SetPlaying(false);
    return 0;
}

RunFigures PlayRealRun(bool window) {
    testing_support::TempFolder data;
    const std::string dataDir = data.path().string();
    const std::string content = ContentFolder().string();
    std::vector<const char*> argv = {"foamlane",   "--autoplay",    "1",         "--seed",       "7",
                                     "--data-dir", dataDir.c_str(), "--content", content.c_str()};
    if (!window)
        argv.push_back("--headless");
    RunFigures figures;
    auto entry = std::make_shared<app::GameEntry>();
    app::Application::Main(static_cast<int>(argv.size()), argv.data(), [&](app::Application& application) {
        application.SetSceneRegistrar([entry](engine::Runtime& runtime, const app::LaunchOptions& options) {
            entry->RegisterScenes(runtime, options);
        });
        application.SetAutoplay([&figures, window](app::Application& running, int) {
            return MeasureRun(running, window ? kMeasuredFramesWindow : kMeasuredFramesHeadless, figures);
        });
    });
    // The next session registers the content again.
    game::ContentLibrary::Shared().Clear();
    return figures;
}

void BM_RealRunFrame(benchmark::State& state) {
    const bool window = state.range(0) != 0;
    RunFigures figures;
    for (auto _ : state)
        figures = PlayRealRun(window);
    if (!figures.reachedRun || figures.frames == 0) {
        state.SkipWithError("the bot did not get into a run");
        return;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(figures.allocations) / figures.frames;
    state.counters["frames"] = figures.frames;
    state.counters["ms_per_frame"] = 1000.0 * figures.seconds / figures.frames;
    state.counters["covers_c_heap"] = AllocationCountCoversC() ? 1 : 0;
}
BENCHMARK(BM_RealRunFrame)->ArgName("window")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
