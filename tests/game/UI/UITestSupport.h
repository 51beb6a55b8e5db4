// Shared setup for the interface framework tests: a runtime on a 540 x 960 screen with an event system,
// frame and pointer helpers, and a live ApplicationManager with a switchable video source for the
// buttons that offer rewarded videos.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RewardedVideos.h"
#include "engine/platform/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"

#include <gtest/gtest.h>
#include <memory>

namespace game::testing {

constexpr float kFrame = 1.0f / 60.0f;

class UIFixture : public ::testing::Test {
protected:
    UIFixture() {
        engine::Canvas::SetScreenSizeOverride({540.0f, 960.0f});
        runtime.input().SetScreenSize(540, 960);
        engine::EventSystem::Create();
    }
    ~UIFixture() override { engine::Canvas::ClearScreenSizeOverride(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Frame(kFrame);
    }
    // Runs frames until `seconds` of frame time have passed.
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
            runtime.Frame(kFrame);
    }

    void PointerDown(const engine::Button& button) {
        runtime.input().FeedPointer(engine::PointerEventType::Down, 0, button.ScreenCenter());
        runtime.Frame(kFrame);
    }
    void PointerUp(const engine::Button& button) {
        runtime.input().FeedPointer(engine::PointerEventType::Up, 0, button.ScreenCenter());
        runtime.Frame(kFrame);
    }
    void Tap(const engine::Button& button) {
        PointerDown(button);
        PointerUp(button);
    }
    void PressBack() {
        runtime.input().FeedBack();
        runtime.Frame(kFrame);
    }

    engine::Runtime runtime;
};

// A video source the test switches by hand.
class FakeVideos : public engine::RewardedVideos {
public:
    bool ready = false;
    bool network = true;
    bool IsReady() const override { return ready; }
    bool HasNetwork() const override { return network; }
    bool IsShowing() const override { return false; }
    bool Show(const std::string&, EndCallback) override { return false; }
};

// A started ApplicationManager over fresh data in a temporary folder.
class AppHarness {
public:
    explicit AppHarness(bool enableAds) {
        config.application.enableAds = enableAds;
        preferences =
            std::make_unique<engine::PreferenceStore>(folder.path() / engine::PreferenceStore::kFileName);
        datas = std::make_unique<GameDatas>(config, assets, *preferences, folder.path());
        engine::Runtime::ConstructionScope scope;
        manager = engine::GameObject::Create("ApplicationManager")->AddComponent<ApplicationManager>();
        ApplicationManager::SceneReferences references;
        references.gameConfig = &config;
        references.gameAssets = &assets;
        references.gameDatas = datas.get();
        references.rewardedVideos = &videos;
        manager->SetSceneReferences(references);
    }
    // The manager saves into `datas` when it goes: take every object down while the data still lives.
    ~AppHarness() { engine::Runtime::Current().DestroyAllImmediate(); }
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    testing_support::TempFolder folder;
    GameConfig config;
    GameAssets assets;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<GameDatas> datas;
    FakeVideos videos;
    ApplicationManager* manager = nullptr;
};

} // namespace game::testing
