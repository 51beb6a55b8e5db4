// The main scene's run objects: camera, game manager, input with its slide area below the interface,
// effects manager, the first level loaded once the home screen is open, and the run started by play.
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/InputControllers/InputManager.h"
#include "game/InputControllers/SlideArea.h"
#include "game/Scene/InitSceneManager.h"
#include "game/Scene/MainScene/UI/BonusCardsPanel.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/LosePopup.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/RevealedBonusCardPanel.h"
#include "game/Scene/MainSceneManager.h"
#include "game/UI/PushButton.h"
#include "game/gameplay/FXManager.h"
#include "game/gameplay/RunFixture.h"

#include <functional>
#include <vector>

using namespace game;

namespace {

// Fixture that reaches the main scene by way of the init scene. Tests call SetLevels before
// StartScenes, because the first level is loaded on the way in.
class MainSceneRunTest : public testing_support::RunFixture {
protected:
    // A failed ASSERT in this helper leaves only the helper, not the test that called it, so the
    // tests still check the pointers they go on to use.
    void StartScenes() {
        runtime = std::make_unique<engine::Runtime>();
        // The old datas were built on the old preference store, so they go before the store is
        // replaced. The new store uses the same file in the fixture's folder.
        datas.reset();
        preferences = std::make_unique<engine::PreferenceStore>(folder / engine::PreferenceStore::kFileName);
        datas = std::make_unique<GameDatas>(config, assets, *preferences, folder.path());
        ApplicationManager::SceneReferences references;
        references.gameConfig = &config;
        references.gameAssets = &assets;
        references.gameDatas = datas.get();
        references.rewardedVideos = &videos;
        references.remoteSettings = &remote;
        // The builder holds its own copy of the references, so it does not depend on this
        // function's local variable. The pointers inside lead to the fixture's members, which
        // outlast the scenes' loading.
        runtime->sceneManager().Register(0, "InitScene",
                                         [references] { InitSceneManager::Build(references); });
        runtime->sceneManager().Register(1, "MainScene", [] { MainSceneManager::Build(); });
        runtime->sceneManager().LoadScene(0);
        // Only scene 0 is loaded by hand; the change to the main scene has to come from the init
        // scene itself. The limit of 400 rounds turns a change that never comes into a failure
        // instead of an endless loop.
        for (int i = 0; i < 400 && runtime->sceneManager().activeScene().name() != "MainScene"; ++i)
            Run(1);
        ASSERT_EQ(runtime->sceneManager().activeScene().name(), "MainScene");
    }

    // Null when the current scene manager is missing or belongs to another scene.
    MainSceneUIManager* UI() const {
        auto* scene = dynamic_cast<MainSceneManager*>(ApplicationManager::currentSceneManager);
        return scene ? scene->UI() : nullptr;
    }
    // Taps play on the home screen and lets the run start.
    void Play() {
        engine::Button* play = engine::EventSystem::FindShownButton("MainPanel_startButton");
        ASSERT_NE(play, nullptr);
        // Calls the click action directly, without a simulated press, and relies on the play
        // button being a PushButton.
        static_cast<PushButton*>(play)->InvokeOnClick();
        Run(40);
        ASSERT_EQ(GameManager::instance->gameState(), GameState::InGame);
    }
};

// Follows the start in order: the objects the scene must have built, the level waiting in the menu
// state, then the tap on play.
TEST_F(MainSceneRunTest, TheMainSceneBuildsTheRunObjectsAndLoadsTheFirstLevel) {
    SetLevels(3);
    StartScenes();
    Run(4);
    GameManager* game = GameManager::instance;
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->camera, nullptr);
    // The manager's field, its accessor and the engine's main camera must all be the same object.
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
    // A longer wait with no input: the level must not start by itself.
    Run(60);
    EXPECT_EQ(game->gameState(), GameState::InMenu);

    engine::Button* play = engine::EventSystem::FindShownButton("MainPanel_startButton");
    ASSERT_NE(play, nullptr);
    static_cast<PushButton*>(play)->InvokeOnClick();
    Run(40);
    EXPECT_EQ(scene->UI()->currentPanel(), scene->UI()->GetPanel<GamePanel>());
    EXPECT_EQ(game->gameState(), GameState::InGame);
    // Play starts the level that was already loaded; it does not move on to the next one.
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
        // A button that is not interactable may lie under something, so only the others have to be
        // reachable.
        if (shown.button->IsInteractable()) {
            EXPECT_TRUE(shown.clickable) << shown.name;
        }
    }
    SlideArea* area = InputManager::singleton->m_slideArea;
    // Somewhere no screen element covers, the press lands on the slide area.
    bool areaHitSomewhere = false;
    // Tries points 40 units apart, 14 across from x = 10 to 530 and 24 up from y = 20 to 940, and
    // stops at the first one where the slide area is hit.
    for (float y = 20.0f; y < 960.0f && !areaHitSomewhere; y += 40.0f)
        for (float x = 10.0f; x < 540.0f && !areaHitSomewhere; x += 40.0f)
            areaHitSomewhere = engine::EventSystem::Raycast({x, y}) == &area->gameObject();
    EXPECT_TRUE(areaHitSomewhere);
}

// The way home at the end of a level, from the screens other than the win panel: the fade covers the
// screen first; only then does the home screen open as the root, with the next level loading behind it
// (the lost level again after a loss); the fade clears and the screen's own last step runs once.
TEST_F(MainSceneRunTest, TheWayHomeFadesToTheHomeScreenWithTheNextLevelLoaded) {
    struct Case {
        const char* name;
        // Ends a level and opens the screen the way starts from.
        std::function<AUIScreen*(MainSceneUIManager&)> end;
        const char* nextLevel;
    };
    // The cases run one after another in the same scene, so their order matters. The loss comes
    // first, while the progression is still at the first level, and the two panels then raise it
    // to 1 and 2 before they open.
    const Case cases[] = {
        {"lose popup",
         [&](MainSceneUIManager& ui) -> AUIScreen* {
             Play();
             GameManager::instance->LevelFailed();
             // One step is needed before the popup can be asked for.
             Run(1);
             return ui.activePopup();
         },
         "L0"},
        {"bonus cards panel",
         [&](MainSceneUIManager& ui) -> AUIScreen* {
             datas->SetLevelProgression(1);
             return ui.OpenPanel<BonusCardsPanel>(true, false);
         },
         "L1"},
        {"revealed bonus card panel",
         [&](MainSceneUIManager& ui) -> AUIScreen* {
             datas->SetLevelProgression(2);
             return ui.OpenPanel<RevealedBonusCardPanel>(true, false);
         },
         "L2"},
    };
    SetLevels(3);
    StartScenes();
    Run(4);
    MainSceneUIManager* ui = UI();
    ASSERT_NE(ui, nullptr);
    FXManager* fx = FXManager::Instance;
    ASSERT_NE(fx, nullptr);
    GameManager* game = GameManager::instance;
    // The waits below are fractions of the configured duration, so they keep fitting when it
    // changes.
    const float fade = config.game.fadeTransitionDuration;
    AUIPanel* home = ui->GetPanel<MainPanel>();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is ended before the listener below is connected, so the state changes of
        // playing and losing are not recorded.
        AUIScreen* from = c.end(*ui);
        ASSERT_NE(from, nullptr);
        Run(30);
        ASSERT_TRUE(from->isShown());
        // The handle turns false once the level is destroyed, where a plain pointer would be left
        // dangling.
        engine::Handle<Level> oldLevel(game->currentLevel);
        AUIPanel* panelBefore = ui->currentPanel();
        std::vector<GameState> states;
        // Declared after the vector it fills, so it is destroyed before the vector is.
        engine::Connection stateChanges =
            GameManager::onStateChange.Connect([&](GameState state) { states.push_back(state); });
        // Read and dropped, so that the reading further down holds only what was reported on the
        // way home.
        Progressions();

        // What the screen's last step finds when it runs. It is noted at that moment, because the
        // fade has moved on by the time of the checks.
        struct AtHome {
            AUIPanel* panel;
            bool fading;
            GameState state;
        };
        std::vector<AtHome> homeSteps;
        ui->GoBackToMainMenu(*from, [&] {
            homeSteps.push_back({ui->currentPanel(), fx->isFading(), game->gameState()});
            // The lose popup closes itself here.
            if (from->isShown())
                from->Close();
        });
        EXPECT_TRUE(fx->isFading());

        // Checks at half the fade and just after its end: with a fade of 1 second, at 0.5 and 1.05
        // seconds. The change to the home screen must fall between the two.
        RunSeconds(fade * 0.5f);
        EXPECT_EQ(ui->currentPanel(), panelBefore) << "nothing changes before the screen is covered";
        EXPECT_TRUE(homeSteps.empty());
        EXPECT_TRUE(states.empty());
        EXPECT_TRUE(oldLevel);

        RunSeconds(fade * 0.5f + 0.05f);
        EXPECT_EQ(ui->currentPanel(), home);
        EXPECT_EQ(ui->rootPanel(), home);
        EXPECT_TRUE(ui->previousPanels().empty());
        // The home screen sets the menu state as it opens, then the load of the next level does.
        EXPECT_EQ(states, (std::vector<GameState>{GameState::InMenu, GameState::InMenu}));
        // Fatal, because the first entry is read right after.
        ASSERT_EQ(homeSteps.size(), 1u);
        EXPECT_EQ(homeSteps[0].panel, home);
        EXPECT_TRUE(homeSteps[0].fading) << "the fade back has started";
        EXPECT_EQ(homeSteps[0].state, GameState::InMenu);
        EXPECT_FALSE(FXManager::onFadeInFinishedAction) << "the fade's one-shot slot is free again";

        // The old level may take a few steps to go, so it is checked here and not together with
        // the panels.
        Run(3);
        EXPECT_FALSE(oldLevel) << "the old level is gone";
        ASSERT_NE(game->currentLevel, nullptr);
        EXPECT_EQ(game->currentLevel->gameObject().name(), c.nextLevel);
        const auto progressions = Progressions();
        // A single entry, the start of the new level, shows that the level was loaded once and
        // that nothing else was reported.
        ASSERT_EQ(progressions.size(), 1u);
        EXPECT_EQ(progressions[0]["status"], "start");

        // Lets the fade back run out. The image must then be inactive, and the last step must not
        // have run a second time.
        RunSeconds(fade + 0.1f);
        EXPECT_FALSE(fx->isFading());
        EXPECT_FALSE(fx->m_fadeImg->gameObject().activeSelf());
        EXPECT_EQ(homeSteps.size(), 1u);
        EXPECT_FALSE(from->isShown());
        EXPECT_TRUE(ui->ShownPopups().empty());
        EXPECT_EQ(ui->currentPanel(), home);
        EXPECT_EQ(game->gameState(), GameState::InMenu);
    }
}

// Without the effects manager (a scene built without one) the same way is taken at once.
TEST_F(MainSceneRunTest, TheWayHomeWithoutAFadeTakesEffectAtOnce) {
    SetLevels(2);
    StartScenes();
    Run(4);
    MainSceneUIManager* ui = UI();
    ASSERT_NE(ui, nullptr);
    runtime->Destroy(&FXManager::Instance->gameObject());
    // The instance pointer is checked one step after the destruction. The ASSERT makes sure the
    // rest really runs without the effects manager.
    Run(1);
    ASSERT_EQ(FXManager::Instance, nullptr);
    datas->SetLevelProgression(1);
    AUIPanel* cards = ui->OpenPanel<BonusCardsPanel>(true, false);
    Run(30);
    engine::Handle<Level> oldLevel(GameManager::instance->currentLevel);
    int homeSteps = 0;
    ui->GoBackToMainMenu(*cards, [&] { ++homeSteps; });
    // No step is run between the call and these checks, so the panel, the state and the last step
    // must all be settled when the call returns.
    EXPECT_EQ(ui->currentPanel(), ui->GetPanel<MainPanel>());
    EXPECT_EQ(ui->rootPanel(), ui->GetPanel<MainPanel>());
    EXPECT_EQ(GameManager::instance->gameState(), GameState::InMenu);
    EXPECT_EQ(homeSteps, 1);
    // Only the exchange of the levels gets time, as in the way with a fade.
    Run(3);
    EXPECT_FALSE(oldLevel);
    EXPECT_EQ(GameManager::instance->currentLevel->gameObject().name(), "L1");
}

} // namespace
