// The run's costs on the game's real content: building a level of 30, 100 and 1,000 track steps (the
// whole track is built at creation, so the cost must grow linearly with the steps), and one simulated
// frame of a run with 100 heads on the track (no rendering; goal under 0.2 ms).
#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/SimulatedRewardedVideos.h"
#include "game/content/GameContent.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/ToothBrush.h"
#include "tests/engine/platform/TempFolder.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The authored data folder: $FOAMLANE_CONTENT, else the data/ beside the game binary of this build.
fs::path ContentFolder() {
    // The environment variable wins even when the folder it names does not exist; the failure then
    // shows up as a load error in RunWorld's constructor.
    if (const char* env = std::getenv("FOAMLANE_CONTENT"))
        return env;
    std::error_code error;
    // This Linux link names the running binary, so the result does not depend on the working
    // directory. With the error_code overload a failed read gives an empty path instead of an
    // exception, and the function then returns the relative path "data". Two parent steps drop the
    // file name and its folder: /b/bench/run_bench gives /b/data.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return exe.parent_path().parent_path() / "data";
}

// A main scene without screens: the application manager over a temporary save, the game manager and
// the content library, ready to build levels.
class RunWorld {
public:
    // The order matters: the config and assets are loaded first because GameDatas takes both, and
    // the runtime exists before the first GameObject is created. A missing or broken content file
    // throws here, before any runtime or object has been made.
    RunWorld() {
        const fs::path content = ContentFolder();
        if (auto error = config.LoadFromFile(content / game::GameConfig::kFileName))
            throw std::runtime_error(error->Message());
        if (auto error = assets.LoadFromFile(content / game::GameAssets::kFileName))
            throw std::runtime_error(error->Message());
        runtime = std::make_unique<engine::Runtime>();
        preferences = std::make_unique<engine::PreferenceStore>(folder / engine::PreferenceStore::kFileName);
        datas = std::make_unique<game::GameDatas>(config, assets, *preferences, folder.path());
        assets.BindProgress(&config, datas.get());
        game::GameLayers::NameLayers();
        game::RegisterGameContent();
        {
            // The scope covers the creation of both objects and the handing over of the
            // references, and it closes before the first frame runs.
            engine::Runtime::ConstructionScope scope;
            auto* manager =
                engine::GameObject::Create("ApplicationManager")->AddComponent<game::ApplicationManager>();
            game::ApplicationManager::SceneReferences references;
            references.gameConfig = &config;
            references.gameAssets = &assets;
            references.gameDatas = datas.get();
            references.rewardedVideos = &videos;
            references.remoteSettings = &remote;
            manager->SetSceneReferences(references);
            engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        }
        // Thirty frames of 1/60 s give the scene half a simulated second to start up, so that this
        // work stays out of whatever a benchmark measures afterwards.
        for (int i = 0; i < 30; ++i)
            runtime->Frame(kDt);
    }
    ~RunWorld() {
        // Objects go first, while the runtime and the data they were given still exist; the
        // remaining members are destroyed only after this body. The content library is shared by
        // the whole process, so it is cleared for the next RunWorld to start with an empty one.
        runtime->DestroyAllImmediate();
        runtime.reset();
        game::ContentLibrary::Shared().Clear();
    }

    // A level of `steps` steps cycling through paste, heads, obstacles and collectibles.
    static game::LevelDefinition MakeLevel(int steps) {
        // Each ten steps hold one white paste, three normal heads, an obstacle, one green paste,
        // three monster heads and another obstacle. A level of 30 steps therefore has 6 pastes, 6
        // obstacles and 18 heads.
        game::LevelDefinition level;
        level.name = "bench_" + std::to_string(steps);
        level.m_GameSpeed = 4.0f;
        for (int i = 0; i < steps; ++i) {
            game::LevelGpe step;
            switch (i % 10) {
            case 0:
                step.gpeType = game::GpeType::WhiteToothpaste;
                break;
            case 5:
                step.gpeType = game::GpeType::GreenToothPaste;
                break;
            case 4:
            case 9:
                step.gpeType = game::GpeType::Obstacle;
                step.lowObstacleEnabled = true;
                break;
            default:
                step.gpeType = i % 10 < 5 ? game::GpeType::NormalHead : game::GpeType::MonsterHead;
                // Neither 7 nor 13 divides the cycle of ten, so these flags land on different
                // heads as the level goes on. In 30 steps the tongue is out at 7, 21 and 28 (0 is
                // paste and 14 an obstacle), and collectibles hang on 13 and 26.
                step.isTongueOut = i % 7 == 0;
                step.collectibleLinkToGpe = i % 13 == 0;
                break;
            }
            level.m_gpeElementsArray.push_back(step);
        }
        return level;
    }

    // A level of 100 heads (with the pickups that make them brushable).
    static game::LevelDefinition MakeHeadsLevel(int heads) {
        game::LevelDefinition level;
        level.name = "bench_heads";
        level.m_GameSpeed = 4.0f;
        for (int i = 0; i < heads; ++i) {
            // The pickup goes in ahead of heads 0, 10, 20 and so on, and comes on top of the head
            // count: 100 heads make a level of 110 steps.
            if (i % 10 == 0)
                level.m_gpeElementsArray.push_back(game::LevelGpe{game::GpeType::WhiteToothpaste});
            level.m_gpeElementsArray.push_back(game::LevelGpe{game::GpeType::NormalHead});
        }
        return level;
    }

    // A fixed step keeps the simulated time per frame the same however fast the machine runs the
    // benchmark.
    static constexpr float kDt = 1.0f / 60.0f;

    // Members are destroyed in reverse order, so the declaration order is a rule here: the folder
    // outlives the preference store that has its file inside it, and the config, assets and
    // preferences outlive the GameDatas built over them.
    testing_support::TempFolder folder;
    game::GameConfig config;
    game::GameAssets assets;
    engine::RemoteSettings remote;
    engine::SimulatedRewardedVideos videos{true};
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<game::GameDatas> datas;
    std::unique_ptr<engine::Runtime> runtime;
};

void BM_BuildLevel(benchmark::State& state) {
    // The world and the template are made before the loop, so their cost is not timed; each
    // iteration times the instantiation of the same recipe.
    RunWorld world;
    const game::LevelDefinition level = RunWorld::MakeLevel(static_cast<int>(state.range(0)));
    const engine::Template recipe = game::ContentLibrary::Shared().MakeLevelTemplate(level);
    for (auto _ : state) {
        engine::GameObject* root = engine::Instantiate(recipe);
        benchmark::DoNotOptimize(root);
        // Destroying the level and running the frame after it happen with the clock stopped, so
        // levels do not pile up from one iteration to the next and teardown does not count as
        // building.
        state.PauseTiming();
        world.runtime->Destroy(root);
        world.runtime->Frame(RunWorld::kDt);
        state.ResumeTiming();
    }
    // Gives the step count to the linear fit requested by Complexity(oN) at the registration
    // below.
    state.SetComplexityN(state.range(0));
    // The flags multiply the steps by the iterations, divide by the measured time and invert the
    // result, which leaves the seconds per step. If a 1,000-step level takes 2 ms, that is 0.002 /
    // 1000 = 0.000002 s, or 2 microseconds.
    state.counters["us_per_step"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
BENCHMARK(BM_BuildLevel)
    ->Arg(30)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_RunFrame100Heads(benchmark::State& state) {
    RunWorld world;
    const engine::Template recipe =
        game::ContentLibrary::Shared().MakeLevelTemplate(RunWorld::MakeHeadsLevel(100));
    // Used both before the loop and whenever a run ends. The three frames between loading and
    // starting are never measured.
    auto start = [&] {
        game::GameManager::instance->LoadLevel(recipe, 0);
        for (int i = 0; i < 3; ++i)
            world.runtime->Frame(RunWorld::kDt);
        game::GameManager::instance->StartGame();
    };
    start();
    uint64_t allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        // The counter is read right around the one frame, so allocations made by start() when a
        // level is reloaded stay out of the total.
        const uint64_t before = AllocationCount();
        world.runtime->Frame(RunWorld::kDt);
        allocations += AllocationCount() - before;
        ++frames;
        // Past the track: start a fresh level (outside the timing).
        if (game::GameManager::instance->gameState() != game::GameState::InGame) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
    // An average over the measured frames: 50 allocations in 200 frames report 0.25. The lower
    // bound of 1 avoids a division by zero.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / std::max(frames, 1);
}
BENCHMARK(BM_RunFrame100Heads)->Unit(benchmark::kMicrosecond);

} // namespace
