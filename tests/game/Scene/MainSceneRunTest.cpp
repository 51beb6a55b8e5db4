// The main scene's run objects: camera, game manager, input with its slide area below the interface,
// effects manager, the first level loaded once the home screen is open, and the run started by play.
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/InputControllers/InputManager.h"
#include "game/InputControllers/SlideArea.h"
#include "game/Scene/InitSceneManager.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainSceneManager.h"
#include "game/UI/PushButton.h"
#include "game/gameplay/FXManager.h"
#include "game/gameplay/RunFixture.h"

using namespace game;

namespace {

class MainSceneRunTest : public testing_support::RunFixture {
protected:
    void StartScenes() {
        runtime = std::make_unique<engine::Runtime>();
        datas.reset();
        preferences = std::make_unique<engine::PreferenceStore>(folder / engine::PreferenceStore::kFileName);
        datas = std::make_unique<GameDatas>(config, assets, *preferences, folder.path());
        ApplicationManager::SceneReferences references;
        references.gameConfig = &config;
        references.gameAssets = &assets;
        references.gameDatas = datas.get();
        references.rewardedVideos = &videos;
        references.remoteSettings = &remote;
        runtime->sceneManager().Register(0, "InitScene",
                                         [references] { InitSceneManager::Build(references); });
        runtime->sceneManager().Register(1, "MainScene", [] { MainSceneManager::Build(); });
        runtime->sceneManager().LoadScene(0);
        for (int i = 0; i < 400 && runtime->sceneManager().activeScene().name() != "MainScene"; ++i)
            Run(1);
        ASSERT_EQ(runtime->sceneManager().activeScene().name(), "MainScene");
    }
};

TEST_F(MainSceneRunTest, TheMainSceneBuildsTheRunObjectsAndLoadsTheFirstLevel) {
    SetLevels(3);
    StartScenes();
    Run(4);
    GameManager* game = GameManager::instance;
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->camera, nullptr);
    EXPECT_EQ(game->MainCamera(), game->camera);
    EXPECT_EQ(engine::Camera::main(), game->camera);
    EXPECT_NE(game->camera->GetComponent<engine::CameraBrain>(), nullptr);
    ASSERT_NE(InputManager::singleton, nullptr);
    ASSERT_NE(InputManager::singleton->m_slideArea, nullptr);
    EXPECT_FALSE(InputManager::singleton->m_slideArea->horizontalOnly) << "the finishers read both axes";
    EXPECT_EQ(InputManager::sensitivity(), 1.0f);
    ASSERT_NE(FXManager::Instance, nullptr);
    EXPECT_NE(FXManager::Instance->m_fadeImg, nullptr);

    ASSERT_NE(game->currentLevel, nullptr);
    EXPECT_EQ(game->currentLevel->gameObject().name(), "L0");
    // The level waits behind the home screen until the player presses play.
    EXPECT_EQ(game->gameState(), GameState::InMenu);
    auto* scene = dynamic_cast<MainSceneManager*>(ApplicationManager::currentSceneManager);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->UI()->currentPanel(), scene->UI()->GetPanel<MainPanel>());
    Run(60);
    EXPECT_EQ(game->gameState(), GameState::InMenu);

    engine::Button* play = engine::EventSystem::FindShownButton("MainPanel_startButton");
    ASSERT_NE(play, nullptr);
    static_cast<PushButton*>(play)->InvokeOnClick();
    Run(40);
    EXPECT_EQ(scene->UI()->currentPanel(), scene->UI()->GetPanel<GamePanel>());
    EXPECT_EQ(game->gameState(), GameState::InGame);
    EXPECT_EQ(game->currentLevel->gameObject().name(), "L0");
}

TEST_F(MainSceneRunTest, ButtonsStayAboveTheSlideArea) {
    SetLevels(1);
    StartScenes();
    auto* scene = dynamic_cast<MainSceneManager*>(ApplicationManager::currentSceneManager);
    ASSERT_NE(scene, nullptr);
    Run(5);
    scene->UI()->ReturnHome();
    Run(60);
    const auto buttons = engine::EventSystem::FindShownButtons();
    ASSERT_FALSE(buttons.empty());
    for (const auto& shown : buttons) {
        if (shown.button->IsInteractable()) {
            EXPECT_TRUE(shown.clickable) << shown.name;
        }
    }
    SlideArea* area = InputManager::singleton->m_slideArea;
    // Somewhere no screen element covers, the press lands on the slide area.
    bool areaHitSomewhere = false;
    for (float y = 20.0f; y < 960.0f && !areaHitSomewhere; y += 40.0f)
        for (float x = 10.0f; x < 540.0f && !areaHitSomewhere; x += 40.0f)
            areaHitSomewhere = engine::EventSystem::Raycast({x, y}) == &area->gameObject();
    EXPECT_TRUE(areaHitSomewhere);
}

} // namespace
