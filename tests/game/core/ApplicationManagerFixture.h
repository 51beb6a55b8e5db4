// A start-up scene in a test: the application manager over a temporary data folder, a settable wall
// clock and a rewarded-video source the test switches by hand. Launch() is one process start;
// Relaunch() ends the process (the manager's destruction saves) and starts a new one over the same
// folder.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/RewardedVideos.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/WallClock.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/UnlockableContentInfo.h"

#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

class ManualRewardedVideos : public engine::RewardedVideos {
public:
    bool IsReady() const override { return ready && !showing; }
    bool HasNetwork() const override { return network; }
    bool IsShowing() const override { return showing; }
    bool Show(const std::string& placement, EndCallback onEnd) override {
        if (!IsReady() || !network)
            return false;
        showing = true;
        lastPlacement = placement;
        m_onEnd = std::move(onEnd);
        return true;
    }
    void Finish(engine::RewardedVideoResult result) {
        showing = false;
        EndCallback onEnd = std::move(m_onEnd);
        if (onEnd)
            onEnd(result);
    }

    bool ready = false;
    bool network = true;
    bool showing = false;
    std::string lastPlacement;

private:
    EndCallback m_onEnd;
};

class ApplicationManagerFixture : public ::testing::Test {
protected:
    // 2023-11-14 22:13:20 UTC, day 318 of the year.
    static constexpr int64_t kNow = 1700000000;

    ApplicationManagerFixture() {
        game::UnlockableContentInfo brush, cannon, heads;
        brush.unlockableContentType = game::UnlockableContentType::ToothBrush;
        cannon.unlockableContentType = game::UnlockableContentType::Cannon;
        heads.unlockableContentType = game::UnlockableContentType::ZombieHead;
        heads.allowMultiEquip = true;
        assets.unlockableContentInfoArray = {brush, cannon, heads};
        assets.enviros.resize(1);
        clock().Set(kNow);
        clock().SetLocalOffsetMinutes(0);
    }
    ~ApplicationManagerFixture() override {
        runtime.reset();
        clock().UseSystemClock();
    }

    static engine::WallClock& clock() { return engine::WallClock::Shared(); }

    // A process start: a runtime, the settings and save read from the folder, the manager built and run
    // through its start-up (until the launch check has run).
    void Launch() {
        runtime = std::make_unique<engine::Runtime>();
        datas.reset();
        preferences = std::make_unique<engine::PreferenceStore>(folder / engine::PreferenceStore::kFileName);
        datas = std::make_unique<game::GameDatas>(config, assets, *preferences, folder.path());
        manager = BuildManager();
        for (int i = 0; i < 20 && !game::ApplicationManager::utcInitialized; ++i)
            Run(1);
        ASSERT_TRUE(game::ApplicationManager::utcInitialized) << "the Load sequence did not finish";
    }
    void Relaunch() {
        runtime.reset();
        Launch();
    }
    game::ApplicationManager* BuildManager() {
        engine::Runtime::ConstructionScope scope;
        engine::GameObject* object = engine::GameObject::Create("ApplicationManager");
        auto* built = object->AddComponent<game::ApplicationManager>();
        game::ApplicationManager::SceneReferences references;
        references.gameConfig = &config;
        references.gameAssets = &assets;
        references.gameDatas = datas.get();
        references.rewardedVideos = &videos;
        references.remoteSettings = &remote;
        built->SetSceneReferences(references);
        return built;
    }

    // `frames` frames of `dt` seconds; the wall clock moves with them, as in the application loop.
    void Run(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            clock().Tick(dt);
            runtime->Frame(dt);
        }
    }
    void RunSeconds(float seconds, float dt = 1.0f / 60.0f) {
        Run(static_cast<int>(seconds / dt + 0.5f), dt);
    }

    std::filesystem::path SavePath() const { return folder / "product.sav"; }

    TempFolder folder;
    game::GameConfig config;
    game::GameAssets assets;
    engine::RemoteSettings remote;
    ManualRewardedVideos videos;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<game::GameDatas> datas;
    // Last, so the manager (whose destruction saves) goes before the data it saves.
    std::unique_ptr<engine::Runtime> runtime;
    game::ApplicationManager* manager = nullptr;
};

} // namespace testing_support
