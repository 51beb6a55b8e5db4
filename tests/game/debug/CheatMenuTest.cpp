// The developer menu: the hidden tap gesture, the gem cheats, the wrap-around selectors, skipping in a
// run and in the menu, the forced environment and unlock-all, against a run of plain test levels.
#include "game/debug/CheatMenu.h"

#include "engine/platform/Haptics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/CheatActivateButton.h"
#include "game/UI/UIFactory.h"
#include "game/core/Vibration.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/RunFixture.h"

#include <algorithm>

using namespace game;
using testing_support::RunFixture;
using Type = CheatMenu::LevelType;

namespace {

class CheatMenuTest : public RunFixture {
protected:
    CheatMenuTest() {
        // Entries 1 and 2 are copies of entry 0 and differ only by name, so a label is enough to
        // tell which one is selected.
        assets.enviros.resize(3);
        assets.enviros[1] = assets.enviros[0];
        assets.enviros[2] = assets.enviros[0];
        for (size_t i = 0; i < assets.enviros.size(); ++i)
            assets.enviros[i].name = "Enviro" + std::to_string(i);
        Start();
        engine::EventSystem::Create();
        std::vector<LevelDefinition> main, fast;
        for (int i = 0; i < 4; ++i)
            main.push_back(Definition("M" + std::to_string(i), {Step(GpeType::NormalHead)}));
        for (int i = 0; i < 3; ++i)
            fast.push_back(Definition("F" + std::to_string(i), {Step(GpeType::NormalHead)}));
        // The lists have different lengths, four and three, so a selector wrapping by the wrong
        // list's length is caught. They are set before LoadNextLevel, which is why the level
        // loaded first is M0.
        LevelList::Shared().Set(main, fast);
        gameManager->LoadNextLevel();
        Run(3);
        menu = &CheatMenu::Ensure();
        menu->ShowCheatMenu();
        Run(3);
        // Haptics are switched on last and the record is drained, so a test that counts haptics
        // sees only its own. The destructor switches them off again because the setting is static
        // and would carry over into later tests.
        Vibration::SetHapticsActive(true);
        engine::Haptics::DrainRecorded();
    }
    ~CheatMenuTest() override { Vibration::SetHapticsActive(false); }

    // Searches the menu's name and text pairs and returns the text of the first match. An unknown
    // button gives "(none)", so a renamed button fails a comparison with a readable value.
    std::string Label(const std::string& button) const {
        for (const auto& [name, text] : menu->Labels())
            if (name == button)
                return text;
        return "(none)";
    }

    CheatMenu* menu = nullptr;
};

TEST_F(CheatMenuTest, TheMenuShowsItsLabelsAndTheLevelLoaded) {
    EXPECT_TRUE(menu->isShown());
    EXPECT_EQ(Label("CheatMenu_currentLoadedLevelTxt"), "CURRENT LEVEL : M0");
    EXPECT_EQ(Label("CheatMenu_hudBtn"), "HUD : Visible");
    EXPECT_EQ(Label("CheatMenu_forceEnviroBtn"), "FORCE LOAD ENVIRO : OFF");
    EXPECT_EQ(Label("CheatMenu_LoadCaptureLevelBtn"), "M0");
    EXPECT_EQ(Label("CheatMenu_LoadLongLevelBtn"), "F0");
    menu->ToggleHUD();
    EXPECT_EQ(Label("CheatMenu_hudBtn"), "HUD : Hidden");
    menu->HideCheatMenu();
    EXPECT_FALSE(menu->isShown());
}

TEST_F(CheatMenuTest, GemCheatsAndResetChangeTheBalanceAtOnce) {
    std::vector<uint64_t> totals;
    engine::Connection listen =
        ApplicationManager::onSoftChange.Connect([&](uint64_t total) { totals.push_back(total); });
    menu->AddSmallMoney();
    menu->AddBigMoney();
    // The two cheats together add 100500 to a balance that starts at zero.
    EXPECT_EQ(datas->softCurrency(), 100500u);
    // Takes away 99266 and leaves 1234, so the reset has an uneven balance to clear. Emptying the
    // list afterwards drops the totals heard so far and leaves only what the reset sends.
    ApplicationManager::RemoveSoftCurrency(100500 - 1234);
    totals.clear();
    menu->ResetMoney();
    EXPECT_EQ(datas->softCurrency(), 0u);
    // The expected list has a single element, zero, so a reset that notified twice would fail as
    // well.
    EXPECT_EQ(totals, std::vector<uint64_t>{0}) << "the displays hear the new total at once";
}

TEST_F(CheatMenuTest, SelectorsWrapAroundTheirLists) {
    struct Case {
        Type type;
        int count;
        const char* button;
        const char* last;
    };
    for (const Case& c : {Case{Type::CAPTURE, 4, "CheatMenu_LoadCaptureLevelBtn", "M3"},
                          Case{Type::LONG, 3, "CheatMenu_LoadLongLevelBtn", "F2"}}) {
        // Starting at index 0, one step back lands on the last entry: 3 of the four capture
        // levels, 2 of the three long ones. One step forward then returns to 0.
        menu->SelectLevel(c.type, -1);
        EXPECT_EQ(menu->levelIndex(c.type), c.count - 1);
        EXPECT_EQ(Label(c.button), c.last);
        menu->SelectLevel(c.type, 1);
        EXPECT_EQ(menu->levelIndex(c.type), 0);
        for (int i = 0; i < c.count; ++i)
            menu->SelectLevel(c.type, 1);
        EXPECT_EQ(menu->levelIndex(c.type), 0) << "a whole turn comes back";
    }
    // SHORT has no level list here, so the index simply becomes 0 - 1 = -1 and there is no length
    // to wrap by.
    menu->SelectLevel(Type::SHORT, -1);
    EXPECT_EQ(menu->levelIndex(Type::SHORT), -1) << "no list, no wrapping";

    // With three environments, one step back from 0 gives 2, and the choice is also written to the
    // game configuration. The step forward wraps 2 back to 0.
    menu->SelectEnviro(-1);
    EXPECT_EQ(menu->currentEnviroType(), 2);
    EXPECT_EQ(Label("CheatMenu_LoadEnviroBtn"), "Enviro2");
    EXPECT_EQ(config.game.captureEnviroIndex, 2);
    menu->SelectEnviro(1);
    EXPECT_EQ(menu->currentEnviroType(), 0);
}

TEST_F(CheatMenuTest, SkipDuringARunWinsLikeFinishing) {
    std::vector<bool> ends;
    engine::Connection listen = GameManager::OnLevelEnd.Connect([&](bool won) { ends.push_back(won); });
    gameManager->StartGame();
    // The menu is shown explicitly after the run starts, so the last check, that skipping closes
    // it, does not depend on what StartGame did to it.
    menu->ShowCheatMenu();
    menu->SkipLevel();
    EXPECT_EQ(gameManager->gameState(), GameState::EndGame);
    EXPECT_EQ(datas->levelProgression(), 1);
    EXPECT_EQ(datas->totalLevelDoneCount(), 1);
    // Exactly one end event, and a won one; a skip that ended the level twice would give two
    // entries.
    EXPECT_EQ(ends, std::vector<bool>{true});
    const std::vector<std::string> haptics = engine::Haptics::DrainRecorded();
    EXPECT_EQ(std::count(haptics.begin(), haptics.end(), "Success"), 1);
    EXPECT_FALSE(menu->isShown());
}

TEST_F(CheatMenuTest, SkipInTheMenuMovesProgressOnAndLoadsTheNextLevel) {
    ASSERT_EQ(gameManager->gameState(), GameState::InMenu);
    menu->SkipLevel();
    // The skip's load is given four frames before the new level is checked.
    Run(4);
    EXPECT_EQ(datas->levelProgression(), 1);
    EXPECT_EQ(datas->postGameLevelDoneCount(), 0);
    EXPECT_EQ(datas->totalLevelDoneCount(), 1);
    EXPECT_EQ(gameManager->CurrentLevelIndex(), 1);
    menu->SkipLevel();
    Run(4);
    EXPECT_EQ(gameManager->CurrentLevelIndex(), 2);
    EXPECT_EQ(Label("CheatMenu_currentLoadedLevelTxt"), "CURRENT LEVEL : M2");

    // A level loaded from the list that is not the next one counts as a replay.
    menu->SelectLevel(Type::CAPTURE, 1);
    // Progress stands at 2 while the capture selector, moved from 0 to 1, picks M1. The loaded
    // level is therefore behind the next one due.
    menu->LoadCaptureLevel();
    Run(4);
    EXPECT_EQ(gameManager->CurrentLevelIndex(), 1);
    EXPECT_EQ(menu->LastLoadedLevel(), "M1");
    menu->SkipLevel();
    Run(4);
    // Skipping the replay leaves progress at 2 and counts in the post-game total instead: two
    // normal skips plus one replay make three levels done.
    EXPECT_EQ(datas->levelProgression(), 2);
    EXPECT_EQ(datas->postGameLevelDoneCount(), 1);
    EXPECT_EQ(datas->totalLevelDoneCount(), 3);
}

TEST_F(CheatMenuTest, LoadingAnEnvironmentForcesItOnTheNextLevels) {
    menu->SelectEnviro(-1);
    EXPECT_EQ(assets.currentEnviroIndex(), 0) << "selecting alone changes nothing";
    menu->LoadEnviro();
    Run(4);
    EXPECT_EQ(assets.currentEnviroIndex(), 2);
    EXPECT_EQ(Label("CheatMenu_forceEnviroBtn"), "FORCE LOAD ENVIRO : ON");
    menu->SkipLevel();
    Run(4);
    EXPECT_EQ(assets.currentEnviroIndex(), 2) << "until the force switch goes off";
    menu->ToggleForceEnviro();
    // No frame is run after the toggle, so switching the force off must restore environment 0
    // within the call itself.
    EXPECT_EQ(assets.currentEnviroIndex(), 0);
}

TEST_F(CheatMenuTest, LoadLongSwitchesToTheFastListAndLoadCaptureBack) {
    // Moves two places in one call, from F0 to F2, so steps larger than one are covered too.
    menu->SelectLevel(Type::LONG, 2);
    menu->LoadLongLevel();
    Run(4);
    EXPECT_TRUE(config.game.isFastProgression);
    EXPECT_EQ(menu->currentLevelType(), Type::LONG);
    EXPECT_EQ(menu->LastLoadedIndex(), 2);
    EXPECT_EQ(gameManager->CurrentLevelIndex(), 2);
    EXPECT_EQ(menu->LastLoadedLevel(), "F2");
    menu->LoadCaptureLevel();
    Run(4);
    EXPECT_FALSE(config.game.isFastProgression);
    // The capture selector was never moved, so it still points at M0: each level type keeps its
    // own index.
    EXPECT_EQ(menu->LastLoadedLevel(), "M0");
}

TEST_F(CheatMenuTest, UnlockAllUnlocksEveryItem) {
    menu->UnlockAll();
    for (const UnlockableContentInfo& info : assets.unlockableContentInfoArray)
        for (size_t i = 0; i < info.unlockableContentArray.size(); ++i)
            EXPECT_TRUE(datas->IsContentUnlocked(info.unlockableContentType, static_cast<int>(i)));
}

// The opener alone: five taps with no pause over the threshold open the menu once.
class CheatGestureTest : public ::testing::Test {
protected:
    // The canvas and the input get the same 540 by 960 size, so the touch positions fed later
    // match the layout of the opener.
    CheatGestureTest() {
        engine::Canvas::SetScreenSizeOverride({540.0f, 960.0f});
        runtime.input().SetScreenSize(540, 960);
        engine::EventSystem::Create();
        engine::Runtime::ConstructionScope scope;
        engine::Canvas* canvas = UIFactory::RootCanvas("Test");
        opener = CheatActivateButton::Create("Opener", engine::RectTransform::Of(canvas->gameObject()),
                                             {1.0f, 0.0f}, {160.0f, 160.0f});
    }
    ~CheatGestureTest() override {
        // The runtime member is destroyed only after this body has run, so its objects are
        // destroyed here by hand, while the screen size override still holds.
        runtime.DestroyAllImmediate();
        engine::Canvas::ClearScreenSizeOverride();
    }
    // Advances in whole frames of 1/60 second. The small margin absorbs rounding in the running
    // sum: 0.3 seconds is 18 frames, and without it a sum just under 0.3 would add a nineteenth.
    void Wait(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            runtime.Frame(1.0f / 60.0f);
    }

    engine::Runtime runtime;
    CheatActivateButton* opener = nullptr;
};

TEST_F(CheatGestureTest, FiveQuickTapsOpenAndALongPauseStartsTheCountAgain) {
    int opened = 0;
    engine::Connection listen = CheatActivateButton::onActivated.Connect([&] { ++opened; });
    struct Case {
        std::vector<float> pauses; // before each tap after the first
        int opened;
    };
    // A pause of 0.3 keeps the count and one of 0.6 restarts it. In the second case three taps are
    // lost and only two follow, so nothing opens. In the third, two are lost but five follow, so
    // it opens once.
    const Case cases[] = {
        {{0.3f, 0.3f, 0.3f, 0.3f}, 1},
        {{0.3f, 0.3f, 0.6f, 0.3f}, 0},
        {{0.3f, 0.6f, 0.3f, 0.3f, 0.3f, 0.3f}, 1},
        {{0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 1}, // extra taps do nothing
    };
    for (const Case& c : cases) {
        // The listener counts into this one variable through a reference, so it is zeroed for each
        // case.
        opened = 0;
        opener->Tap();
        for (float pause : c.pauses) {
            Wait(pause);
            opener->Tap();
        }
        EXPECT_EQ(opened, c.opened) << c.pauses.size();
        // All cases share one opener. This idle time lets its counter fall back to zero, so
        // leftover taps cannot count toward the next case or the touches below.
        Wait(0.6f);
        EXPECT_EQ(opener->tapCounter, 0);
    }

    // Real touches on the corner count too.
    opened = 0;
    // Ten units inside two edges of the screen, well within the 160-unit button in that corner.
    const engine::Vector2 corner{530.0f, 10.0f};
    // Down and Up each get a frame of their own, so taps follow each other two frames apart, far
    // below the pause that restarts the count.
    for (int i = 0; i < 5; ++i) {
        runtime.input().FeedPointer(engine::PointerEventType::Down, 0, corner);
        runtime.Frame(1.0f / 60.0f);
        runtime.input().FeedPointer(engine::PointerEventType::Up, 0, corner);
        runtime.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(opened, 1);
}

} // namespace
