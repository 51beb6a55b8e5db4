// The listening rule of the game's events, on the real level and run screen: a level listens from its
// creation until it is destroyed, so a replaced level never hears the next level's events, and the run
// screen hears whichever level is live.
#include "game/core/GameEvents.h"

#include "engine/core/GameObject.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/gameplay/CircularFeverGauge.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/RunUiFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

class GameEventsTest : public game::testing::RunUiFixture {
protected:
    GameEventsTest() {
        app.config.game.gemCollectedPerHeadCleaned = 5;
        app.config.game.perfectHeadCountToTriggerFeverMode = 10;
        ui = MainSceneUIManager::Create();
        Frames(1);
        ui->OpenPanel<MainPanel>(true, false);
        panel = ui->OpenPanel<GamePanel>(true, false);
        Seconds(0.6f);
        SetState(GameState::InGame);
    }

    // The live level goes (at the end of the frame, as a level load has it) and a new one takes its place.
    Level* ReplaceLevel() {
        runtime.Destroy(&level->gameObject());
        manager->currentLevel = nullptr;
        Frames(1);
        level = engine::GameObject::Create("Level")->AddComponent<Level>();
        manager->currentLevel = level;
        return level;
    }

    MainSceneUIManager* ui = nullptr;
    GamePanel* panel = nullptr;
};

TEST_F(GameEventsTest, AReplacedLevelHearsNothingFromTheNextOne) {
    Level* first = level;
    GpeElement::GemCollectAction.Raise();
    EXPECT_EQ(first->GemCollectCount(), 5u);
    EXPECT_EQ(panel->currentGemCollected(), 5u);

    Level* second = ReplaceLevel();
    GpeElement::GemCollectAction.Raise();
    EXPECT_EQ(second->GemCollectCount(), 5u);
    EXPECT_EQ(panel->currentGemCollected(), 5u) << "the run screen follows the new level";
    EXPECT_EQ(GpeElement::GemCollectAction.Count(), 1u) << "only the live level listens";

    // A handler added twice is called twice; removing it once leaves one call. Each combo the run screen
    // hears moves its fever gauge one step.
    const CircularFeverGauge* gauge = panel->m_feverGauge;
    second->SetCounterReward(1);
    EXPECT_NEAR(gauge->targetFillAmount(), 0.1f, 1e-5f);
    Level::OnCounterRewardUpdate.Add<&GamePanel::OnCounterRewardUpdate>(panel);
    second->SetCounterReward(2);
    EXPECT_NEAR(gauge->targetFillAmount(), 0.3f, 1e-5f);
    Level::OnCounterRewardUpdate.Remove<&GamePanel::OnCounterRewardUpdate>(panel);
    second->SetCounterReward(3);
    EXPECT_NEAR(gauge->targetFillAmount(), 0.4f, 1e-5f);

    runtime.Destroy(&second->gameObject());
    manager->currentLevel = nullptr;
    Frames(1);
    GpeElement::GemCollectAction.Raise();
    EXPECT_EQ(panel->currentGemCollected(), 5u);
    EXPECT_TRUE(GpeElement::GemCollectAction.Empty());
}

} // namespace
