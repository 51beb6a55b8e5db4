// The home screen inside the real main-scene interface, over fresh player data: the upgrade block's
// prices, limits and purchases, the missions button's countdown and unlock, the level progress strip,
// and the menu state it sets each time it shows.
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/LevelProgressionContainer.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/MissionPanel.h"
#include "game/UI/PushButton.h"
#include "game/UI/UITestSupport.h"
#include "game/collection/UpgraderManager.h"
#include "game/core/GameSettings.h"
#include "game/gameplay/GameManager.h"

using namespace game;
using namespace game::testing;

namespace {

class HomeScreenTest : public UIFixture {
protected:
    // The frames come before the switch is set because the start-up writes the same setting and
    // would undo it. The game manager is created before the interface, whose home screen sets the
    // game state when it shows.
    HomeScreenTest() {
        Frames(2);
        // The start-up settles the variant's switches; the shipped variant sells upgrades.
        app.config.game.useUpgraders = true;
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        ui = MainSceneUIManager::Create();
        Frames(1);
    }

    // Shows the home screen afresh (as every way home does) and lets it settle.
    void ShowHome() {
        // The home screen reads the player data and settings when it shows. Going through the run
        // screen first makes it really show again, so tests change the data and then call this to
        // see the result.
        ui->OpenPanel<GamePanel>(true, false);
        Seconds(0.4f);
        ui->OpenPanel<MainPanel>(true, false);
        Seconds(0.4f);
    }
    MainPanel* Home() { return ui->GetPanel<MainPanel>(); }
    UpgraderManager* Upgrades() { return Home()->upgraderManager(); }
    GameDatas& Datas() { return *app.datas; }
    // False means either that no such button is shown or that it is shown but can't be clicked.
    // Tests that need to tell these apart also check whether the object is active.
    bool Clickable(const std::string& name) {
        for (const auto& shown : engine::EventSystem::FindShownButtons())
            if (shown.name == name)
                return shown.clickable;
        return false;
    }

    AppHarness app{true};
    GameManager* manager = nullptr;
    MainSceneUIManager* ui = nullptr;
};

// The price starts at 100 and grows by 100 with each level already bought, so level 10 costs 100 +
// 10 * 100 = 1100. The last price paid is 3000, at level 29.
TEST(UpgradePriceTest, PriceGrowsByTheIncreaseFromTheBase) {
    GameSettings settings;
    const std::pair<int32_t, uint64_t> cases[] = {{0, 100}, {1, 200}, {10, 1100}, {29, 3000}};
    for (const auto& [level, price] : cases)
        EXPECT_EQ(settings.GetUpgradePrice(level), price) << level;
}

TEST_F(HomeScreenTest, UpgradeButtonsFollowTheLevelAndTheBalance) {
    // One row is a level and a balance, followed by what the gem upgrade must show for them.
    struct Case {
        int32_t gemLevel;
        uint64_t balance;
        const char* factor;
        const char* price; // null: not checked (a maxed level keeps whatever price it showed)
        bool buyShown;
        bool buyClickable;
        bool videoShown;
    };
    // The factor is 1 plus 0.1 per level, and the price is 100 * (level + 1). A balance equal to
    // the price is enough (200 for 200), while 2999 for 3000 is one short and brings the video
    // offer instead. At level 30 neither offer can be used, however large the balance.
    const Case cases[] = {
        {0, 150, "x1", "100", true, true, false},        {1, 50, "x1.1", "200", false, false, true},
        {1, 200, "x1.1", "200", true, true, false},      {29, 2999, "x3.9", "3000", false, false, true},
        {30, 100000, "x4", nullptr, true, false, false},
    };
    for (const Case& c : cases) {
        Datas().SetGemUpgradeLevel(c.gemLevel);
        Datas().SetSoftCurrency(c.balance);
        ShowHome();
        UpgraderManager* upgrades = Upgrades();
        const std::string where =
            "level " + std::to_string(c.gemLevel) + ", balance " + std::to_string(c.balance);
        EXPECT_EQ(upgrades->m_gemUpgradeTMPArray[0]->text(), c.factor) << where;
        if (c.price) {
            EXPECT_EQ(upgrades->m_gemUpgradeBtn->Text(), c.price) << where;
        }
        EXPECT_EQ(upgrades->m_gemUpgradeBtn->gameObject().activeSelf(), c.buyShown) << where;
        // Asked separately from whether the button is active, because at the highest level it
        // stays visible but takes no clicks.
        EXPECT_EQ(Clickable("UpgraderManager_gemUpgradeBtn"), c.buyClickable) << where;
        EXPECT_EQ(upgrades->m_gemUpgradeRVBtn->gameObject().activeSelf(), c.videoShown) << where;
    }
}

// The fever factor grows by 0.01 per level, so ten levels give x1.1, while its price follows the
// same scale as the gem upgrade. Trailing zeros are dropped from the text, but a second decimal
// that carries a value stays.
TEST_F(HomeScreenTest, FeverFactorReadsInItsShortestForm) {
    Datas().SetFeverUpgradeLevel(10);
    ShowHome();
    EXPECT_EQ(Upgrades()->m_feverUpgradeTMPArray[0]->text(), "x1.1");
    EXPECT_EQ(Upgrades()->m_feverUpgradeBtn->Text(), "1100");
    EXPECT_EQ(UpgraderManager::FactorText(1.0f), "x1");
    EXPECT_EQ(UpgraderManager::FactorText(1.25f), "x1.25");
}

// One tap takes 100 of the 150, raises the gem level and leaves the fever level alone. The
// remaining 50 can't pay the next price of 200, so the block has to swap the buy button for the
// video offer without the screen being shown again.
TEST_F(HomeScreenTest, BuyingPaysThePriceRaisesTheLevelAndOffersTheVideoWhenShort) {
    Datas().SetSoftCurrency(150);
    ShowHome();
    ASSERT_TRUE(Clickable("UpgraderManager_gemUpgradeBtn"));
    Tap(*engine::EventSystem::FindShownButton("UpgraderManager_gemUpgradeBtn"));
    EXPECT_EQ(Datas().gemUpgradeLevel(), 1);
    EXPECT_EQ(Datas().softCurrency(), 50u);
    EXPECT_EQ(Datas().feverUpgradeLevel(), 0);
    EXPECT_EQ(Upgrades()->m_gemUpgradeTMPArray[0]->text(), "x1.1");
    EXPECT_EQ(Upgrades()->m_gemUpgradeBtn->Text(), "200");
    EXPECT_FALSE(Upgrades()->m_gemUpgradeBtn->gameObject().activeSelf());
    EXPECT_TRUE(Upgrades()->m_gemUpgradeRVBtn->gameObject().activeSelf());
    // The fever upgrade is refreshed against the new balance too.
    EXPECT_FALSE(Upgrades()->m_feverUpgradeBtn->gameObject().activeSelf());
}

// The balance is one short of the first price of both upgrades, so neither buy button may be
// found. Neither the level nor the balance may change after the tap on what stands in its place.
TEST_F(HomeScreenTest, WithTooLittleCurrencyATapOnTheBuyPlaceBuysNothing) {
    Datas().SetSoftCurrency(99);
    ShowHome();
    EXPECT_EQ(engine::EventSystem::FindShownButton("UpgraderManager_gemUpgradeBtn"), nullptr);
    EXPECT_EQ(engine::EventSystem::FindShownButton("UpgraderManager_feverUpgradeBtn"), nullptr);
    // Where the buy button would be, the video offer is (no video ready: nothing happens).
    engine::Button* video = engine::EventSystem::FindShownButton("UpgraderManager_gemUpgradeRVBtn");
    ASSERT_NE(video, nullptr);
    Tap(*video);
    Seconds(0.3f);
    EXPECT_EQ(Datas().gemUpgradeLevel(), 0);
    EXPECT_EQ(Datas().softCurrency(), 99u);
}

// Level 29 is the last that can be bought from: 5000 - 3000 leaves 2000 and the level becomes 30.
// The text keeps the price just paid, since there is no next one to show.
TEST_F(HomeScreenTest, BuyingTheLastLevelLeavesTheButtonShownButInactive) {
    Datas().SetGemUpgradeLevel(29);
    Datas().SetSoftCurrency(5000);
    ShowHome();
    Tap(*engine::EventSystem::FindShownButton("UpgraderManager_gemUpgradeBtn"));
    EXPECT_EQ(Datas().gemUpgradeLevel(), 30);
    EXPECT_EQ(Datas().softCurrency(), 2000u);
    EXPECT_TRUE(Upgrades()->m_gemUpgradeBtn->gameObject().activeSelf());
    EXPECT_FALSE(Upgrades()->m_gemUpgradeBtn->isInteractable());
    EXPECT_FALSE(Upgrades()->m_gemUpgradeRVBtn->gameObject().activeSelf());
    EXPECT_EQ(Upgrades()->m_gemUpgradeBtn->Text(), "3000");
    Frames(2);
    EXPECT_FALSE(Clickable("UpgraderManager_gemUpgradeBtn"));
}

// The setting is read each time the screen shows, so the block must also come back when it is
// switched on again, not just disappear.
TEST_F(HomeScreenTest, WithoutUpgradersTheBlockIsHidden) {
    app.config.game.useUpgraders = false;
    ShowHome();
    EXPECT_FALSE(Upgrades()->gameObject().activeSelf());
    app.config.game.useUpgraders = true;
    ShowHome();
    EXPECT_TRUE(Upgrades()->gameObject().activeSelf());
}

// The missions open after five levels. Below that the caption counts down, with the singular for
// the last one, and the button stays locked without blocking the rest of the screen. At five the
// unlock plays once and is then remembered in the player data.
TEST_F(HomeScreenTest, MissionsButtonCountsTheLevelsLeftThenUnlocksOnce) {
    const std::pair<int32_t, const char*> locked[] = {{0, "WIN 5 LEVELS"},
                                                      {1, "WIN 4 LEVELS"},
                                                      {2, "WIN 3 LEVELS"},
                                                      {3, "WIN 2 LEVELS"},
                                                      {4, "WIN 1 LEVEL"}};
    for (const auto& [done, text] : locked) {
        Datas().SetTotalLevelDoneCount(done);
        ShowHome();
        EXPECT_EQ(Home()->missionText()->text(), text) << done;
        EXPECT_TRUE(Home()->isMissionPadlockShown()) << done;
        EXPECT_FALSE(Home()->missionBtn()->isInteractable()) << done;
        EXPECT_FALSE(Clickable("MainPanel_missionBtn")) << done;
        EXPECT_TRUE(Home()->CanClick()) << done;
    }

    Datas().SetTotalLevelDoneCount(5);
    ShowHome();
    // Never "0 LEVEL": the caption says the missions open while the unlock plays.
    EXPECT_EQ(Home()->missionText()->text(), "UNLOCKED!");
    EXPECT_FALSE(Home()->isMissionPadlockShown());
    // The unlock plays behind the click blocker, and the missions panel opens 1.5 s on (0.4 s of it
    // went by while the screen came in).
    EXPECT_FALSE(Home()->CanClick());
    // The unlock is not stored when it starts playing. It is still unset here, partway through,
    // and is found set once the missions panel has opened.
    EXPECT_FALSE(Datas().missionUnlocked());
    EXPECT_EQ(ui->currentPanel(), Home());
    // With the 0.4 s spent in ShowHome this makes 1.3 s, just before the panel opens. The next 0.4
    // s bring it to 1.7 s, just after.
    Seconds(0.9f);
    EXPECT_EQ(ui->currentPanel(), Home());
    Seconds(0.4f);
    EXPECT_TRUE(Datas().missionUnlocked());
    EXPECT_EQ(ui->currentPanel(), ui->GetPanel<MissionPanel>());
    EXPECT_TRUE(Home()->isShown()) << "opened over the home screen";
    EXPECT_TRUE(Home()->CanClick());

    // Later showings find the missions open: no second unlock.
    ShowHome();
    EXPECT_EQ(Home()->missionText()->text(), "MISSIONS");
    EXPECT_TRUE(Home()->missionBtn()->isInteractable());
    EXPECT_TRUE(Home()->CanClick());
    // Longer than the 1.5 s an unlock takes, so a second one would have opened the missions panel
    // by now.
    Seconds(2.0f);
    EXPECT_EQ(ui->currentPanel(), Home());
    EXPECT_TRUE(Clickable("MainPanel_missionBtn"));
}

// The missions are unlocked up front so that the unlock doesn't play with a daily mission count of
// zero or one. One completed mission that hasn't been claimed is enough for the badge.
TEST_F(HomeScreenTest, MissionsBadgeShowsWhenADailyMissionWaitsToBeClaimed) {
    Datas().SetMissionUnlocked(true);
    ShowHome();
    EXPECT_FALSE(Home()->missionBtn()->isNotificationShown());
    Datas().SetDailyMissionCompleted(1);
    ShowHome();
    EXPECT_TRUE(Home()->missionBtn()->isNotificationShown());
    EXPECT_TRUE(MainPanel::HasDailyMissionToClaim(Datas()));
}

// The strip shows four levels at a time, so six levels done put the player in slot 6 % 4 = 2, with
// slots 0 and 1 done and slot 3 still to come. The level text counts from one and reads LEVEL 7.
TEST_F(HomeScreenTest, StripMarksTheLevelsDoneTheCurrentOneAndTheOnesToCome) {
    Datas().SetTotalLevelDoneCount(6);
    ShowHome();
    LevelProgressionContainer* strip = Home()->levelProgressionContainer();
    ASSERT_EQ(strip->m_fillImgArray.size(), 4u);
    EXPECT_EQ(strip->currentSlot(), 2);
    EXPECT_TRUE(strip->isBlinking());
    // The colours by index: 0 for a level done, 1 for the current one, 2 for the colour it blinks
    // toward and 3 for a level to come.
    EXPECT_EQ(strip->m_fillImgArray[0]->color(), strip->m_fillColors[0]);
    EXPECT_EQ(strip->m_fillImgArray[1]->color(), strip->m_fillColors[0]);
    EXPECT_EQ(strip->m_fillImgArray[3]->color(), strip->m_fillColors[3]);
    // The current slot is on its way between the current colour and the blink target.
    const engine::Color now = strip->m_fillImgArray[2]->color();
    EXPECT_NE(now, strip->m_fillColors[0]);
    EXPECT_NE(now, strip->m_fillColors[3]);
    // The bonus slot is the wide one with the bonus icon.
    for (size_t i = 0; i < 4; ++i) {
        const bool bonus = i == 1;
        EXPECT_EQ(strip->m_bonusIconGOArray[i]->activeSelf(), bonus) << i;
        EXPECT_FLOAT_EQ(strip->m_levelLayoutElementArray[i]->preferredWidth(),
                        bonus ? LevelProgressionContainer::kBonusSlotWidth
                              : LevelProgressionContainer::kSlotWidth)
            << i;
    }
    EXPECT_EQ(Home()->levelText()->text(), "LEVEL 7");
}

// One blink duration takes the current slot to its target colour and a second one brings it back.
// Comparing red within 0.02 leaves room for the frame steps not ending exactly on the turning
// point.
TEST_F(HomeScreenTest, StripBlinksTowardItsTargetAndBack) {
    LevelProgressionContainer* strip = Home()->levelProgressionContainer();
    ShowHome();
    // ShowHome has already let the blink run for a while. Updating the strip directly starts it
    // again from the current colour, so the two waits below are measured from zero.
    strip->UpdateProgress(0, 0, {});
    engine::Image* current = strip->m_fillImgArray[0];
    EXPECT_EQ(current->color(), strip->m_fillColors[1]);
    Seconds(LevelProgressionContainer::kBlinkDuration);
    EXPECT_NEAR(current->color().r, strip->m_fillColors[2].r, 0.02f);
    Seconds(LevelProgressionContainer::kBlinkDuration);
    EXPECT_NEAR(current->color().r, strip->m_fillColors[1].r, 0.02f);
    EXPECT_EQ(strip->m_fillImgArray[1]->color(), strip->m_fillColors[3]);
}

// Set before the screen shows, because that is when the strip's visibility is decided.
TEST_F(HomeScreenTest, WithFastProgressionTheStripIsHidden) {
    app.config.game.isFastProgression = true;
    ShowHome();
    EXPECT_FALSE(Home()->levelProgressionContainer()->gameObject().activeSelf());
}

// The state is changed between two showings, so the check fails if the menu state is set just the
// first time.
TEST_F(HomeScreenTest, EachShowingPutsTheGameInTheMenu) {
    ShowHome();
    manager->SetGameState(GameState::InGame);
    ShowHome();
    EXPECT_EQ(manager->gameState(), GameState::InMenu);
}

// Pressing play starts a delayed change: the click blocker goes up at once, the run screen follows
// about half a second later, and the level start is raised once. The test looks at a point before
// the change and at one after it.
TEST_F(HomeScreenTest, PlayOpensTheRunAndStartsTheGameOnce) {
    ShowHome();
    int starts = 0;
    engine::Connection counting = GameManager::OnLevelStart.Connect([&] { ++starts; });
    engine::Button* play = engine::EventSystem::FindShownButton("MainPanel_startButton");
    ASSERT_NE(play, nullptr);
    Tap(*play);
    // A second press is caught by the blocker.
    EXPECT_FALSE(Home()->CanClick());
    // Calls the handler directly, which a real tap couldn't reach under the blocker. The count of
    // starts at the end shows that this second press began nothing.
    Home()->startButton->InvokeOnClick();
    Seconds(0.3f);
    // After 0.3 s nothing may have changed yet: the home screen is current, the state is still the
    // menu and no level has started.
    EXPECT_EQ(ui->currentPanel(), Home());
    EXPECT_EQ(manager->gameState(), GameState::InMenu);
    EXPECT_EQ(starts, 0);
    Seconds(0.3f);
    EXPECT_EQ(ui->currentPanel(), ui->GetPanel<GamePanel>());
    ASSERT_FALSE(ui->previousPanels().empty());
    EXPECT_EQ(ui->previousPanels().back(), std::type_index(typeid(MainPanel))) << "opened with history";
    EXPECT_EQ(manager->gameState(), GameState::InGame);
    // The extra second gives a second start, had one been queued by the repeated press, time to
    // arrive before the count is read.
    Seconds(1.0f);
    EXPECT_EQ(starts, 1);
}

} // namespace
