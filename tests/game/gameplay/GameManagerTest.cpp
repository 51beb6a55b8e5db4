// GameManager: the choice of the next level, the load sequences and their guard, the record of a won
// or failed level, the state event and the debug keys.
#include "engine/input/Input.h"
#include "game/gameplay/RunFixture.h"

#include <limits>

using namespace game;
using testing_support::RunFixture;

namespace {

TEST(GameManagerChoice, CyclesThroughTheListWithoutItsFirstLevelsOnceItIsDone) {
    struct Case {
        int32_t levels, progression, skip, postGame, expected;
    };
    // While levels remain, the progression itself is the index. After that it is skip + postGame
    // mod (levels - skip): with 30 levels and 5 skipped, 24 gives 5 + 24 = 29 and 25 wraps to 5.
    // When the skip would leave nothing to cycle through, the whole list is used, so 31 mod 30
    // gives 1.
    const Case cases[] = {
        {30, 0, 5, 0, 0},    // the first level not won
        {30, 12, 5, 99, 12}, // progression wins over the post-game counter
        {30, 30, 5, 0, 5},   // list done: the cycle starts after the skipped levels
        {30, 30, 5, 24, 29}, //
        {30, 30, 5, 25, 5},  // and wraps back
        {30, 31, 5, 1, 6},   // progression past the end counts as done
        {30, 30, 30, 7, 7},  // skip >= n: from 0, d mod n
        {30, 30, 40, 31, 1}, //
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::ChooseLevelIndex(c.levels, c.progression, c.skip, c.postGame), c.expected)
            << c.levels << " " << c.progression << " " << c.skip << " " << c.postGame;
}

class GameManagerTest : public RunFixture {
protected:
    // Gives a readable name even when there is no level, so a failed comparison prints "none"
    // instead of the test reading through a null pointer.
    std::string LiveLevelName() const {
        return gameManager->currentLevel ? gameManager->currentLevel->gameObject().name()
                                         : std::string("none");
    }
    // Searches all objects instead of trusting currentLevel, because a level left behind by a load
    // would not show there. Objects already on their way out are passed over, as they can still be
    // visited before they are removed.
    int LiveLevelCount() {
        int count = 0;
        runtime->ForEachObject([&](engine::GameObject& o) {
            if (o.GetComponent<Level>() && !o.IsDestroying())
                ++count;
        });
        return count;
    }
};

TEST_F(GameManagerTest, LoadNextLevelLoadsOneFrameLaterAndSendsTheStartEventAFrameAfterThat) {
    Start();
    SetLevels(3);
    datas->SetLevelProgression(1);
    // The two counters differ so that the test can tell them apart: the progression of 1 picks the
    // level L1, while the total of 4 is what the start event reports.
    datas->SetTotalLevelDoneCount(4);
    gameManager->LoadNextLevel();
    // The state changes within the call, but the level does not exist until the next frame. Code
    // that runs right after a load must expect currentLevel to be null.
    EXPECT_EQ(gameManager->gameState(), GameState::InMenu);
    EXPECT_EQ(gameManager->currentLevel, nullptr);
    Run(1);
    EXPECT_EQ(LiveLevelName(), "L1");
    EXPECT_EQ(gameManager->CurrentLevelIndex(), 1);
    EXPECT_TRUE(Progressions().empty());
    Run(1);
    auto events = Progressions();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["status"], "start");
    EXPECT_EQ(events[0]["level"], "4");
    EXPECT_EQ(gameManager->gameState(), GameState::InMenu) << "no start on load unless asked";
}

TEST_F(GameManagerTest, TwoLoadsInOneFrameLoadOneLevel) {
    Start();
    SetLevels(3);
    std::vector<GameState> states;
    // The event is static and the lambda refers to a local vector, so the token is kept to remove
    // the listener before the test ends.
    uint64_t token = GameManager::onStateChange.AddCallable([&](GameState s) { states.push_back(s); });
    gameManager->LoadNextLevel();
    gameManager->LoadNextLevel();
    Run(3);
    GameManager::onStateChange.RemoveCallable(token);
    EXPECT_EQ(LiveLevelCount(), 1);
    // The guard covers the loading, not the state: each call raises InMenu, yet just one level is
    // built and one start event sent.
    EXPECT_EQ(states, (std::vector<GameState>{GameState::InMenu, GameState::InMenu}));
    EXPECT_EQ(Progressions().size(), 1u);
}

TEST_F(GameManagerTest, ANewLoadReplacesTheLiveLevel) {
    Start();
    SetLevels(3);
    gameManager->LoadLevel(0);
    Run(2);
    Level* first = gameManager->currentLevel;
    ASSERT_NE(first, nullptr);
    // The handle shows whether the first level was really destroyed; the plain pointer could not
    // be tested once the object is gone.
    engine::Handle<Level> firstHandle(first);
    gameManager->LoadLevel(2);
    Run(2);
    EXPECT_FALSE(firstHandle);
    EXPECT_EQ(LiveLevelName(), "L2");
    EXPECT_EQ(LiveLevelCount(), 1);
}

TEST_F(GameManagerTest, AnIndexOutsideTheListLoadsTheLastLevelAndKeepsTheRequestedIndex) {
    Start();
    SetLevels(3);
    // With three levels, both an index past the end and a negative one fall back to the last, L2.
    // The index is kept as it was asked for, so CurrentLevelIndex can lie outside the list and
    // must not be used to look a level up unchecked.
    for (int32_t index : {7, -1}) {
        gameManager->LoadLevel(index);
        Run(2);
        EXPECT_EQ(LiveLevelName(), "L2") << index;
        EXPECT_EQ(gameManager->CurrentLevelIndex(), index);
    }
}

TEST_F(GameManagerTest, StartOnLoadStartsTheRunOnceAndClearsTheFlag) {
    Start();
    SetLevels(2);
    int starts = 0;
    uint64_t token = GameManager::OnLevelStart.AddCallable([&] { ++starts; });
    // The run starts on the second frame after the load, once the level has been there for a
    // frame.
    gameManager->m_startGameOnLoad = true;
    gameManager->LoadLevel(0);
    Run(1);
    EXPECT_EQ(starts, 0);
    Run(1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(gameManager->gameState(), GameState::InGame);
    // The flag serves a single load. If it stayed set, the second load below would start a run as
    // well.
    EXPECT_FALSE(gameManager->m_startGameOnLoad);
    gameManager->LoadLevel(1);
    Run(2);
    EXPECT_EQ(starts, 1);
    GameManager::OnLevelStart.RemoveCallable(token);
}

TEST_F(GameManagerTest, ALoadByTemplateEndsInTheMenuWithALevelStartAndNoAnalytics) {
    Start();
    int starts = 0;
    uint64_t token = GameManager::OnLevelStart.AddCallable([&] { ++starts; });
    // Starting from EndGame makes the final check mean something: the state is InMenu because the
    // load put it there.
    gameManager->SetGameState(GameState::EndGame);
    gameManager->LoadLevel(library().MakeLevelTemplate(Definition("Chosen", {Step(GpeType::NormalHead)})), 9);
    Run(3);
    GameManager::OnLevelStart.RemoveCallable(token);
    EXPECT_EQ(LiveLevelName(), "Chosen");
    EXPECT_EQ(gameManager->CurrentLevelIndex(), 9);
    EXPECT_EQ(gameManager->gameState(), GameState::InMenu);
    // Loading from a template raises the level start even though the state stays in the menu, so a
    // listener cannot take this event to mean that the game is InGame.
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Progressions().empty());
}

TEST_F(GameManagerTest, SettingTheSameStateStillRaisesTheEvent) {
    Start();
    int raised = 0;
    uint64_t token = GameManager::onStateChange.AddCallable([&](GameState) { ++raised; });
    gameManager->SetGameState(GameState::InMenu);
    gameManager->SetGameState(GameState::InMenu);
    GameManager::onStateChange.RemoveCallable(token);
    // Listeners are told on each call, even when nothing changed, so they must cope with hearing
    // the same state twice in a row.
    EXPECT_EQ(raised, 2);
}

TEST_F(GameManagerTest, LevelWonRecordsProgressByWhichLevelWasWon) {
    struct Case {
        int32_t playedIndex;
        bool missions;
        int32_t progressionAfter, postGameAfter, dailyAfter;
    };
    // The progression is 3 before each win, and it moves on just when the index played equals it.
    // Index 5, beyond the progression, is treated like the replayed index 1: the post-game counter
    // goes from 2 to 3 and the progression stays.
    const Case cases[] = {
        {3, false, 4, 0, 0}, // the level at levelProgression: progression advances, post-game resets
        {3, true, 4, 0, 1},  // missions unlocked: the daily count grows too
        {1, false, 3, 3, 0}, // a replayed level: only the post-game counter grows
        {5, true, 3, 3, 1},
    };
    Start();
    SetLevels(10);
    for (const Case& c : cases) {
        // A win changes these counters, so they are all set again for each case to keep the cases
        // independent.
        datas->SetLevelProgression(3);
        datas->SetPostGameLevelDoneCount(2);
        datas->SetTotalLevelDoneCount(7);
        datas->SetMissionUnlocked(c.missions);
        datas->SetDailySessionLevelFinishedCount(0);
        gameManager->LoadLevel(c.playedIndex);
        Run(3);
        // Reading the progression events also empties the record. This drops the start event sent
        // by the load, so that just the win's own event is counted below.
        Progressions();
        gameManager->LevelWon();
        EXPECT_EQ(datas->levelProgression(), c.progressionAfter) << c.playedIndex;
        EXPECT_EQ(datas->postGameLevelDoneCount(), c.postGameAfter) << c.playedIndex;
        EXPECT_EQ(datas->totalLevelDoneCount(), 8) << "every win counts";
        EXPECT_EQ(datas->dailySessionLevelFinishedCount(), c.dailyAfter);
        auto events = Progressions();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["status"], "complete");
        // The event carries 7 although the total is already 8 when it is read, so the level number
        // has to be taken before the counter is raised.
        EXPECT_EQ(events[0]["level"], "7") << "the count before the win";
    }
}

// A win reaches the save file within a second, with the win screen still up and nothing collected:
// a game that ends there keeps the level.
TEST_F(GameManagerTest, AWinIsWrittenToTheSaveWithinASecond) {
    Start();
    SetLevels(3);
    gameManager->LoadNextLevel();
    Run(3);
    RunSeconds(2.0f);
    gameManager->LevelWon();
    RunSeconds(1.1f);
    SavedDatas saved;
    std::string error;
    // The bytes are read from disk into a separate object, so the values checked are the saved
    // ones and not those still in memory.
    ASSERT_TRUE(saved.ReadSaveBytes(testing_support::TempFolder::ReadFile(SavePath()), error)) << error;
    EXPECT_EQ(saved.totalLevelDoneCount, 1);
    EXPECT_EQ(saved.levelProgression, 1);
    // A cleared mark shows that the write took in the win and that nothing is waiting to be saved.
    EXPECT_FALSE(datas->dirty());
}

// Counters at their largest value (a save kept for ever, or edited) stay there after a win.
TEST_F(GameManagerTest, WinCountersHoldAtTheirLargestValue) {
    // Adding one to this value would overflow a signed integer, which is undefined in C++, so each
    // counter has to be checked before it is raised.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    Start();
    SetLevels(3);
    // The first pass plays the index that equals the progression, so the post-game counter still
    // goes back to 0 while the progression holds. The second is a replay, where that counter would
    // grow but has to stay at its limit. An index this large lies outside the list, so the last of
    // the three levels is loaded.
    for (int32_t played : {kMax, 1}) {
        datas->SetLevelProgression(kMax);
        datas->SetPostGameLevelDoneCount(kMax);
        datas->SetTotalLevelDoneCount(kMax);
        datas->SetMissionUnlocked(true);
        datas->SetDailySessionLevelFinishedCount(kMax);
        gameManager->LoadLevel(played);
        Run(3);
        gameManager->LevelWon();
        EXPECT_EQ(datas->levelProgression(), kMax) << played;
        EXPECT_EQ(datas->postGameLevelDoneCount(), played == kMax ? 0 : kMax) << played;
        EXPECT_EQ(datas->totalLevelDoneCount(), kMax);
        EXPECT_EQ(datas->dailySessionLevelFinishedCount(), kMax);
    }
}

TEST_F(GameManagerTest, TheFirstWinReportsLevelZeroAndTheNextLoadReportsOne) {
    Start();
    SetLevels(3);
    gameManager->LoadNextLevel();
    Run(2);
    // Drops the start event of the first load, leaving the win and the second start as the two
    // events checked below.
    Progressions();
    gameManager->LevelWon();
    gameManager->LoadNextLevel();
    Run(3);
    auto events = Progressions();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["status"], "complete");
    // The win reports the total before it is raised and the next load reports it afterwards, which
    // is why the numbers are 0 and then 1. The reported number counts wins and is not the index of
    // the level.
    EXPECT_EQ(events[0]["level"], "0");
    EXPECT_EQ(events[1]["status"], "start");
    EXPECT_EQ(events[1]["level"], "1");
    EXPECT_EQ(gameManager->CurrentLevelIndex(), 1);
}

TEST_F(GameManagerTest, WonRaisesTheEndBeforeTheStateAndFailedTheOtherWayRound) {
    Start();
    GameState stateAtEvent = GameState::InGame;
    bool won = false;
    // The listener notes the state at the moment it is called, which is what shows the order of
    // the two steps.
    uint64_t token = GameManager::OnLevelEnd.AddCallable([&](bool w) {
        won = w;
        stateAtEvent = gameManager->gameState();
    });
    // The win begins from the finisher, so that a listener still seeing Finisher proves the event
    // came before the change to EndGame.
    gameManager->SetGameState(GameState::Finisher);
    gameManager->LevelWon();
    EXPECT_TRUE(won);
    EXPECT_EQ(stateAtEvent, GameState::Finisher);
    EXPECT_EQ(gameManager->gameState(), GameState::EndGame);
    // Draining empties the record of haptics, so the later check sees the failure's own entry and
    // nothing from the win.
    EXPECT_EQ(engine::Haptics::DrainRecorded(), std::vector<std::string>{"Success"});

    datas->SetTotalLevelDoneCount(5);
    Progressions();
    gameManager->SetGameState(GameState::InGame);
    gameManager->LevelFailed();
    GameManager::OnLevelEnd.RemoveCallable(token);
    EXPECT_FALSE(won);
    // After a failure the state is already EndGame when listeners run. A listener that reads the
    // state must allow for this difference between winning and failing.
    EXPECT_EQ(stateAtEvent, GameState::EndGame);
    EXPECT_EQ(datas->totalLevelDoneCount(), 5) << "a failure changes no counter";
    EXPECT_EQ(engine::Haptics::DrainRecorded(), std::vector<std::string>{"Failure"});
    auto events = Progressions();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["status"], "fail");
    EXPECT_EQ(events[0]["level"], "5");
}

TEST_F(GameManagerTest, DebugKeysClearTheTutorialAndWinOrFailOnlyALevelBeingPlayed) {
    Start();
    datas->SetHaveCompleteTutorial(true);
    // The key is held down over one frame, since the manager looks at the input when the frame
    // runs.
    runtime->input().FeedKey(engine::Key::T, true);
    Run(1);
    EXPECT_FALSE(datas->haveCompleteTutorial());
    runtime->input().FeedKey(engine::Key::T, false);
    int ends = 0;
    // Wins and failures both raise this event, so the count grows with either and shows when a key
    // had no effect.
    uint64_t token = GameManager::OnLevelEnd.AddCallable([&](bool) { ++ends; });
    // Holds the key for one frame and releases it for another. Without the frame after the
    // release, the next press of the same key might not be seen as a new one.
    auto press = [&](engine::Key key) {
        runtime->input().FeedKey(key, true);
        Run(1);
        runtime->input().FeedKey(key, false);
        Run(1);
    };
    gameManager->SetGameState(GameState::InMenu);
    press(engine::Key::W);
    EXPECT_EQ(ends, 0) << "nothing to win at home";

    gameManager->SetGameState(GameState::InGame);
    runtime->input().FeedKey(engine::Key::W, true);
    Run(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(datas->totalLevelDoneCount(), 1);
    // The key is still down in this second frame, so a check for a held key instead of a new press
    // would try to win again.
    Run(1);
    EXPECT_EQ(ends, 1) << "a held key is one edge";
    runtime->input().FeedKey(engine::Key::W, false);
    Run(1);
    // The win has moved the state to EndGame, so a fresh press does nothing and the total stays at
    // 1.
    press(engine::Key::W);
    EXPECT_EQ(datas->totalLevelDoneCount(), 1) << "the win screen's level is not won twice";

    gameManager->SetGameState(GameState::Finisher);
    press(engine::Key::W);
    EXPECT_EQ(ends, 1) << "the finisher wins the level itself";

    // The run is set back to InGame because a failure by key needs a level being played, just as a
    // win does.
    gameManager->SetGameState(GameState::InGame);
    press(engine::Key::L);
    EXPECT_EQ(ends, 2);
    GameManager::OnLevelEnd.RemoveCallable(token);
}

} // namespace
