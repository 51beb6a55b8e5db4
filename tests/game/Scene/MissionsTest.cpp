// Daily missions inside the real main-scene interface: the mission rules of the player data (today's
// set, the completion test, what there is to claim, the new day), the missions panel (rows, free and
// video claims, the chest and its reward, the countdown to local midnight, the home screen's badge), and
// the fast-progression element popup with the win screen's branch that opens it.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/MoveFadeElement.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/GpeUnlockPopup.h"
#include "game/Scene/MainScene/UI/ItemUnlockPopup.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/MissionDisplay.h"
#include "game/Scene/MainScene/UI/MissionPanel.h"
#include "game/Scene/MainScene/UI/WinPanel.h"
#include "game/UI/PushButton.h"
#include "game/UI/UITestSupport.h"
#include "game/core/GameSettings.h"
#include "game/core/MissionInfo.h"
#include "game/core/ProgressionStep.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

#include <functional>
#include <optional>

using namespace game;
using namespace game::testing;

namespace {

// Runs the mission rules, the missions panel and the element popup against a test application
// whose assets hold three small mission sets and eight progression steps. The first fixture works
// on the player data alone. The other two also build the main scene's interface and drive it with
// taps and simulated seconds. Data flows one way in most tests: counters and flags are written to
// the player data, a panel is opened or a new day started, then the rows, balance and flags are
// read back. Waits follow the screens' animation times, so changing a duration in a panel can fail
// a test here. The video hook and the wall clock are shared by the whole process and are put back
// after each panel test.
MissionInfo Mission(MissionType type, int32_t value, int32_t reward) {
    MissionInfo info;
    info.missionType = type;
    info.value = value;
    info.reward = reward;
    return info;
}

// Three day sets: day 0 asks for heads, fevers and levels; day 1 for gems first; day 2 is day 0 again
// with other targets.
void FillDaySets(GameAssets& assets) {
    // Three sets of three missions are enough to tell a modulo from a plain index, and give each
    // slot a different reward, so a paid amount shows which slot of a set paid it.
    assets.dailyMissions.assign(3, DailyMissionInfos{});
    assets.dailyMissions[0].missions = {Mission(MissionType::HeadCleanCount, 5, 100),
                                        Mission(MissionType::FeverCount, 2, 150),
                                        Mission(MissionType::LevelCount, 3, 200)};
    assets.dailyMissions[1].missions = {Mission(MissionType::CollectXSoftCurrency, 500, 300),
                                        Mission(MissionType::HeadCleanCount, 10, 120),
                                        Mission(MissionType::LevelCount, 4, 220)};
    assets.dailyMissions[2].missions = {Mission(MissionType::HeadCleanCount, 8, 110),
                                        Mission(MissionType::FeverCount, 3, 160),
                                        Mission(MissionType::LevelCount, 5, 210)};
    // Eight steps make 7 the last valid step index and 8 the first one past the end; the win
    // screen test relies on both.
    assets.progressionSteps.assign(8, ProgressionStep{});
    for (size_t i = 0; i < assets.progressionSteps.size(); ++i)
        assets.progressionSteps[i].gpeIcon = "gpe_" + std::to_string(i);
}

// --- the rules in the player data ---

class MissionRulesTest : public UIFixture {
protected:
    // The sets go in before the start-up frames run. The tests compare addresses inside
    // app.assets, so refilling the sets later in a test would make those comparisons meaningless.
    MissionRulesTest() {
        FillDaySets(app.assets);
        Frames(8);
    }
    GameDatas& Datas() { return *app.datas; }
    AppHarness app{false};
};

TEST_F(MissionRulesTest, TodaysSetIsTheDayCountModuloTheNumberOfSets) {
    // Day 7 gives 7 % 3 = 1. The last case lies above the signed 32-bit range: as unsigned it
    // gives 4000000001 % 3 = 2, while a signed count would turn negative and so would the index.
    const std::pair<uint32_t, size_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {7, 1}, {4000000001u, 2}};
    for (const auto& [day, set] : cases) {
        Datas().SetDayCount(day);
        // Comparing addresses rather than values proves that the mission comes from the asset list
        // itself and not from a copy.
        EXPECT_EQ(Datas().GetCurrentMission(0), &app.assets.dailyMissions[set].missions[0]) << day;
        EXPECT_EQ(Datas().GetCurrentMission(2), &app.assets.dailyMissions[set].missions[2]) << day;
    }
    // A slot just past the end or below zero gives null instead of reading outside the set, so
    // callers can probe a slot without knowing how many there are.
    EXPECT_EQ(Datas().GetCurrentMission(3), nullptr);
    EXPECT_EQ(Datas().GetCurrentMission(-1), nullptr);
}

TEST_F(MissionRulesTest, CompletionReadsItsTypesCounterAndTheFlagOutlivesTheCounter) {
    struct Case {
        uint32_t day;
        int slot;
        std::function<void(GameDatas&)> count;
        int32_t current, target;
        bool completed;
    };
    // Each case names the day that puts the wanted mission type in the slot, and a counter value
    // below, on or above its target. Reaching the target exactly counts as done: 3 of 3 completes,
    // 499 of 500 does not.
    const Case cases[] = {
        {0, 0, [](GameDatas& d) { d.SetDailySessionHeadCleanedCount(7); }, 7, 5, true},
        {0, 1, [](GameDatas& d) { d.SetDailySessionFeverCount(1); }, 1, 2, false},
        {0, 2, [](GameDatas& d) { d.SetDailySessionLevelFinishedCount(3); }, 3, 3, true},
        {1, 0, [](GameDatas& d) { d.SetDailySessionSoftCurrencyGained(499); }, 499, 500, false},
        // The gem counter counts as its low 32 bits, signed.
        {1, 0, [](GameDatas& d) { d.SetDailySessionSoftCurrencyGained((uint64_t{1} << 32) + 600); }, 600, 500,
         true},
        {1, 0, [](GameDatas& d) { d.SetDailySessionSoftCurrencyGained(0xFFFFFFFFull); }, -1, 500, false},
    };
    for (const Case& c : cases) {
        // The reset also clears the completed flags, which the cases depend on: the first one
        // completes slot 0, and the 499 gem case later expects that same slot not to be flagged.
        Datas().ResetDailySessionValues();
        Datas().SetDayCount(c.day);
        c.count(Datas());
        int32_t current = 0, target = 0;
        bool completed = false;
        // In spite of its name the call also reports: it fills the three variables by reference,
        // and records the completed flag in the player data when the target is met.
        Datas().SetCurrentMissionCompletion(c.slot, current, target, completed);
        EXPECT_EQ(current, c.current) << c.day << "/" << c.slot;
        EXPECT_EQ(target, c.target) << c.day << "/" << c.slot;
        EXPECT_EQ(completed, c.completed) << c.day << "/" << c.slot;
        EXPECT_EQ(Datas().GetDailyMissionCompleted(c.slot), c.completed) << c.day << "/" << c.slot;
    }
    // A completed slot stays completed when its counter falls back (only the new day clears it).
    int32_t current = 0, target = 0;
    bool completed = false;
    // The last case above left the day count at 1, so slot 0 is still the 500 gem mission and its
    // flag is down when this part begins.
    Datas().SetDailySessionSoftCurrencyGained(500);
    Datas().SetCurrentMissionCompletion(0, current, target, completed);
    ASSERT_TRUE(completed);
    Datas().SetDailySessionSoftCurrencyGained(0);
    // The two answers now differ on purpose: the out value compares the counter afresh, 0 against
    // 500, while the stored flag remembers the earlier success. Code that decides whether a slot
    // can be claimed has to know which one it is reading.
    Datas().SetCurrentMissionCompletion(0, current, target, completed);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(Datas().GetDailyMissionCompleted(0)) << "flag set by the earlier test of the slot";
}

TEST_F(MissionRulesTest, SomethingToClaimIsACompletedUnclaimedSlotOrAReadyChest) {
    struct Case {
        std::vector<bool> completed, claimed;
        int32_t chest;
        bool expected;
    };
    // A slot counts only while completed and not yet claimed, so claiming it silences it. The
    // chest counts from 5 upward: 4 gives nothing, 5 and 9 both do, so progress beyond the
    // threshold does not lose the reward.
    const Case cases[] = {
        {{false, false, false}, {false, false, false}, 0, false},
        {{false, true, false}, {false, false, false}, 0, true},
        {{false, true, false}, {false, true, false}, 0, false},
        // Claimed by video: claimed without being completed.
        {{false, false, false}, {true, true, true}, 4, false},
        {{false, false, false}, {true, true, true}, 5, true},
        {{true, true, true}, {true, true, true}, 9, true},
    };
    for (const Case& c : cases) {
        Datas().SetDailyMissionCompleteds(c.completed);
        Datas().SetDailyMissionClaimeds(c.claimed);
        Datas().SetMissionCompletedCountProgression(c.chest);
        EXPECT_EQ(Datas().HasDailyMissionToClaim(), c.expected) << c.chest;
        // The home screen's own test must agree with the player data in every case, or its badge
        // would promise something the missions panel does not offer.
        EXPECT_EQ(MainPanel::HasDailyMissionToClaim(Datas()), c.expected) << c.chest;
    }
}

TEST_F(MissionRulesTest, TheNewDayClearsTheSlotsAndCountersMovesTheSetAndKeepsTheChest) {
    // Day 6 uses set 6 % 3 = 0 and the new day 7 uses set 1, so the change of set is visible
    // below.
    Datas().SetDayCount(6);
    Datas().SetDailyMissionCompleted(0);
    Datas().SetDailyMissionClaimed(0);
    // Slot 2 is claimed without being completed, as a video claim leaves it. The reset has to
    // clear the two kinds of flag independently of each other.
    Datas().SetDailyMissionClaimed(2);
    Datas().SetDailySessionHeadCleanedCount(9);
    Datas().SetDailySessionFeverCount(2);
    Datas().SetDailySessionLevelFinishedCount(4);
    Datas().SetDailySessionSoftCurrencyGained(777);
    Datas().SetMissionCompletedCountProgression(3);
    int dayChanges = 0;
    engine::Connection listening = ApplicationManager::onDayChange.Connect([&dayChanges] { ++dayChanges; });
    ApplicationManager::SetNewDayValues();
    // Listeners hear of the new day exactly once; the open missions panel redraws its rows on a
    // new day, as a later test shows.
    EXPECT_EQ(dayChanges, 1);
    EXPECT_EQ(Datas().dayCount(), 7u);
    EXPECT_EQ(Datas().GetCurrentMission(0), &app.assets.dailyMissions[1].missions[0]);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(Datas().GetDailyMissionCompleted(slot)) << slot;
        EXPECT_FALSE(Datas().GetDailyMissionClaimed(slot)) << slot;
    }
    EXPECT_EQ(Datas().dailySessionHeadCleanedCount(), 0);
    EXPECT_EQ(Datas().dailySessionFeverCount(), 0);
    EXPECT_EQ(Datas().dailySessionLevelFinishedCount(), 0);
    EXPECT_EQ(Datas().dailySessionSoftCurrencyGained(), 0u);
    // Chest progress is the one value here that survives the night, so a player can gather the
    // five claims over several days.
    EXPECT_EQ(Datas().missionCompletedCountProgression(), 3);
}

// --- the missions panel ---

class MissionPanelTest : public UIFixture {
protected:
    MissionPanelTest() {
        FillDaySets(app.assets);
        // A ready video lets the rows in progress offer their video button, which the claim tests
        // tap.
        app.videos.ready = true;
        // The application's load sequence, launch check included, takes a few frames.
        Frames(8);
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        ui = MainSceneUIManager::Create();
        Frames(1);
        // Both values are written before the home screen opens, so it is first shown to a player
        // who already has the missions.
        Datas().SetMissionUnlocked(true);
        Datas().SetTotalLevelDoneCount(10);
        // The launch check of a fresh save has run a new day: start the tests on day set 0.
        Datas().SetDayCount(0);
        ui->OpenPanel<MainPanel>(true, false);
        Seconds(0.6f);
        // Takes the place of the real video request. The callback is kept rather than called, so a
        // test decides when the video ends and how, and the returned value says whether a video
        // started at all.
        MissionDisplay::requestRewardedVideo = [this](MainSceneManager::RewardedVideoCallback callback,
                                                      const std::string& location) {
            ++videoRequests;
            lastLocation = location;
            videoCallback = std::move(callback);
            return videoStarts;
        };
    }
    ~MissionPanelTest() override {
        // The hook is static and its lambda holds this fixture's address, so it must be emptied
        // before the fixture dies. The shared clock is restored too, or the time set by the
        // countdown test would carry over into other tests.
        MissionDisplay::requestRewardedVideo = nullptr;
        engine::WallClock::Shared().UseSystemClock();
    }

    MissionPanel* OpenMissions() {
        // The home screen must be in front, since the panel is opened by a real tap on its mission
        // button.
        Click("MainPanel_missionBtn");
        return ui->GetPanel<MissionPanel>();
    }
    MissionDisplay& Row(int slot) {
        // Slots run from 0 to 2, and the panel must have built its rows before one is asked for.
        return *ui->GetPanel<MissionPanel>()->missionDisplays()[static_cast<size_t>(slot)];
    }
    GameDatas& Datas() { return *app.datas; }
    bool Clickable(const std::string& name) {
        // False covers two situations: the button is not shown at all, or it is shown but
        // something keeps it from being clicked.
        for (const auto& shown : engine::EventSystem::FindShownButtons())
            if (shown.name == name)
                return shown.clickable;
        return false;
    }
    void Click(const std::string& name) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after a refused click still run and may report further failures. Start with the first
        // message when reading a failed run.
        ASSERT_TRUE(Clickable(name)) << name << " is not a clickable shown button";
        Tap(*engine::EventSystem::FindShownButton(name));
        Seconds(0.6f);
    }
    // The home screen shown afresh (as every way home does).
    void ShowHomeAgain() {
        // The detour through the game panel makes the home screen go away and come back, which is
        // when its badge is worked out again.
        ui->OpenPanel<GamePanel>(true, false);
        Seconds(0.4f);
        ui->OpenPanel<MainPanel>(true, false);
        Seconds(0.4f);
    }
    bool HomeBadge() { return ui->GetPanel<MainPanel>()->missionBtn()->isNotificationShown(); }

    AppHarness app{true};
    GameManager* manager = nullptr;
    MainSceneUIManager* ui = nullptr;
    int videoRequests = 0;
    bool videoStarts = true;
    std::string lastLocation;
    MainSceneManager::RewardedVideoCallback videoCallback;
};

TEST_F(MissionPanelTest, RowsShowTheMissionItsProgressAndTheWayToClaimIt) {
    Datas().SetDayCount(1);
    // Counters are written before the panel opens, because the rows take their progress from the
    // player data when they are refreshed.
    Datas().SetDailySessionSoftCurrencyGained(120);
    Datas().SetDailySessionHeadCleanedCount(12);
    Datas().SetDailyMissionClaimed(2);
    OpenMissions();
    // Slot 0 collects gems: the collect layout, in progress.
    EXPECT_EQ(Row(0).requirementText(), "500");
    EXPECT_EQ(Row(0).gaugeText(), "120/500");
    // 120 of 500 gems is 0.24 of the gauge.
    EXPECT_FLOAT_EQ(Row(0).gaugeFill(), 0.24f);
    EXPECT_EQ(Row(0).state(), MissionDisplay::State::InProgress);
    EXPECT_TRUE(Clickable("MissionDisplay_0_claimRVBtn"));
    EXPECT_FALSE(Clickable("MissionDisplay_0_claimBtn"));
    // Slot 1 went past its target: full gauge, claimable for free, and flagged completed by the refresh.
    EXPECT_EQ(Row(1).requirementText(), "CLEAN 10 HEADS");
    EXPECT_EQ(Row(1).gaugeText(), "12/10");
    // 12 of 10 would be 1.2; the fill stops at 1 while the text keeps the true count.
    EXPECT_FLOAT_EQ(Row(1).gaugeFill(), 1.0f);
    EXPECT_EQ(Row(1).state(), MissionDisplay::State::Completed);
    EXPECT_TRUE(Datas().GetDailyMissionCompleted(1));
    EXPECT_TRUE(Clickable("MissionDisplay_1_claimBtn"));
    EXPECT_FALSE(Clickable("MissionDisplay_1_claimRVBtn"));
    // Slot 2 is claimed: only its mark.
    EXPECT_EQ(Row(2).requirementText(), "CLEAR 4 LEVELS");
    // The claimed mark wins over progress: no level was counted for this slot, yet it shows
    // neither of the two claim buttons.
    EXPECT_EQ(Row(2).state(), MissionDisplay::State::Claimed);
    EXPECT_FALSE(Clickable("MissionDisplay_2_claimBtn"));
    EXPECT_FALSE(Clickable("MissionDisplay_2_claimRVBtn"));

    Datas().SetDayCount(0);
    ApplicationManager::SetNewDayValues(); // day 1 again, everything at zero
    // The panel has stayed open all along, so these texts prove that the new day redraws the rows
    // without reopening it.
    EXPECT_EQ(Row(1).requirementText(), "CLEAN 10 HEADS");
    EXPECT_EQ(Row(1).gaugeText(), "0/10");
    // Day 2 moves on to day 3, and 3 % 3 wraps round to set 0.
    Datas().SetDayCount(2);
    ApplicationManager::SetNewDayValues();
    EXPECT_EQ(Row(0).requirementText(), "CLEAN 5 HEADS");
    EXPECT_EQ(Row(1).requirementText(), "REACH FEVER 2 TIMES");
    EXPECT_EQ(Row(2).requirementText(), "CLEAR 3 LEVELS");
}

TEST_F(MissionPanelTest, AFreeClaimPaysMarksTheSlotAndFillsTheChest) {
    // Five heads meet the target of slot 0 on day 0, whose reward is 100.
    Datas().SetDailySessionHeadCleanedCount(5);
    Datas().SetSoftCurrency(1000);
    ShowHomeAgain();
    // The counter has reached its target, but the badge reads the completed flag, and that flag is
    // only raised when the panel refreshes its rows.
    EXPECT_FALSE(HomeBadge()) << "completion is found when the panel shows the mission";
    OpenMissions();
    EXPECT_EQ(ui->GetPanel<MissionPanel>()->bigRewardGaugeText(), "0/5");
    Click("MissionDisplay_0_claimBtn");
    EXPECT_EQ(Datas().softCurrency(), 1100u);
    EXPECT_TRUE(Datas().GetDailyMissionClaimed(0));
    EXPECT_EQ(Row(0).state(), MissionDisplay::State::Claimed);
    EXPECT_EQ(Datas().missionCompletedCountProgression(), 1);
    EXPECT_EQ(ui->GetPanel<MissionPanel>()->bigRewardGaugeText(), "1/5");
    // One claim out of the five the chest needs fills a fifth of its gauge.
    EXPECT_FLOAT_EQ(ui->GetPanel<MissionPanel>()->bigRewardGaugeFill(), 0.2f);
    EXPECT_FALSE(Clickable("MissionDisplay_0_claimBtn")) << "a slot pays once";
    EXPECT_EQ(Datas().softCurrency(), 1100u);
}

TEST_F(MissionPanelTest, AClaimByVideoPaysOnlyWhenTheVideoRewardsAndLeavesTheSlotNotCompleted) {
    // One fever of the two required keeps slot 1 in progress, the state in which the video button
    // is offered.
    Datas().SetDailySessionFeverCount(1);
    Datas().SetSoftCurrency(0);
    OpenMissions();
    struct Case {
        bool starts;
        std::optional<RewardedVideoEvent> outcome;
        bool paid;
    };
    // The paying case has to come last, since it claims the slot and takes the video button away.
    // The first two also show that a video that never started or failed leaves the button usable,
    // because the next case taps it again.
    const Case cases[] = {
        {false, std::nullopt, false},
        {true, RewardedVideoEvent::Failed, false},
        {true, RewardedVideoEvent::Rewarded, true},
    };
    for (const Case& c : cases) {
        videoStarts = c.starts;
        videoCallback = nullptr;
        Click("MissionDisplay_1_claimRVBtn");
        EXPECT_EQ(lastLocation, "RV_MissionClaim");
        if (c.outcome && videoCallback)
            videoCallback(*c.outcome);
        Seconds(0.2f);
        EXPECT_EQ(Datas().softCurrency(), c.paid ? 150u : 0u);
        EXPECT_EQ(Datas().GetDailyMissionClaimed(1), c.paid);
        EXPECT_EQ(Row(1).state(),
                  c.paid ? MissionDisplay::State::Claimed : MissionDisplay::State::InProgress);
    }
    // The request that was turned down counts as well, so every tap reached the hook exactly once.
    EXPECT_EQ(videoRequests, 3);
    EXPECT_FALSE(Datas().GetDailyMissionCompleted(1)) << "paid with the target still ahead";
    EXPECT_EQ(Datas().missionCompletedCountProgression(), 1) << "a video claim counts toward the chest";
}

TEST_F(MissionPanelTest, TheReadyChestBadgesHomeOpensTheGemBonusAndStartsAgain) {
    // Four earlier claims plus the one made below bring the chest to its fifth.
    Datas().SetMissionCompletedCountProgression(4);
    // Three levels complete slot 2 of day 0, which pays 200.
    Datas().SetDailySessionLevelFinishedCount(3);
    Datas().SetSoftCurrency(0);
    MissionPanel* panel = OpenMissions();
    EXPECT_FALSE(panel->isChestReady());
    Click("MissionDisplay_2_claimBtn");
    EXPECT_TRUE(panel->isChestReady());
    EXPECT_TRUE(Clickable("MissionPanel_bigRewardClaimBtn"));
    EXPECT_EQ(Datas().softCurrency(), 200u);
    // Nothing left to claim but the chest: home shows its badge once the panel is left.
    Click("MissionPanel_backButton");
    EXPECT_EQ(ui->currentPanel(), ui->GetPanel<MainPanel>());
    EXPECT_TRUE(HomeBadge());
    OpenMissions();

    // Tapped directly instead of through Click, whose 0.6 s wait would upset the timing measured
    // from here: no popup at 0.9 s, the popup at 1.1 s.
    Tap(*engine::EventSystem::FindShownButton("MissionPanel_bigRewardClaimBtn"));
    Seconds(0.9f);
    EXPECT_EQ(ui->activePopup(), nullptr) << "the popup comes a second after the chest opens";
    Seconds(0.2f);
    auto* popup = ui->GetPopup<ItemUnlockPopup>();
    ASSERT_EQ(ui->activePopup(), popup);
    EXPECT_EQ(popup->claimType(), ClaimType::Mission);
    // The chest gives gems and no item, and the amount comes from the game settings rather than
    // from the mission list.
    EXPECT_FALSE(popup->hasItem());
    EXPECT_EQ(popup->bonusAmount(), app.config.game.dailyMissionBigRewardValue);
    EXPECT_EQ(Datas().missionCompletedCountProgression(), 5) << "reset only 0.5 s after the popup";
    // Now 1.7 s after the tap, past the reset that is due about 1.5 s after it. The reset does not
    // wait for the player, so the claim below pays from the popup's own amount and not from the
    // progress.
    Seconds(0.6f);
    EXPECT_EQ(Datas().missionCompletedCountProgression(), 0) << "reset whether or not the bonus is claimed";
    EXPECT_FALSE(panel->isChestReady());
    EXPECT_EQ(panel->bigRewardGaugeText(), "0/5");
    Tap(*engine::EventSystem::FindShownButton(
        ItemUnlockPopup::ButtonName(ClaimType::Mission, ItemUnlockPopup::kSimpleClaimSuffix)));
    Seconds(2.5f);
    EXPECT_EQ(Datas().softCurrency(), 200u + app.config.game.dailyMissionBigRewardValue);
    Click("MissionPanel_backButton");
    // Slot 2 is claimed and the chest is back at zero, so nothing is left for the badge to
    // announce.
    EXPECT_FALSE(HomeBadge());
}

TEST_F(MissionPanelTest, TheCountdownRunsToLocalMidnightAndTheNewDayRefreshesTheOpenPanel) {
    engine::WallClock& clock = engine::WallClock::Shared();
    // Two hours ahead of UTC, so a countdown that used UTC by mistake would show about two hours
    // too much.
    clock.SetLocalOffsetMinutes(120);
    // 2026-03-10 23:59:58 local (21:59:58 UTC).
    const int64_t beforeMidnight = 1773187198 - 120 * 60 + 0;
    clock.Set(beforeMidnight);
    const int64_t local = clock.LocalNow();
    // The local time is 86398 s into its day, which leaves 2 s.
    const int64_t toMidnight = 86400 - local % 86400;
    struct Case {
        int64_t local;
        const char* text;
    };
    // Only the time of day matters. At exactly midnight the text is 00:00:00 and not 24:00:00, and
    // the last case, 05:01:01 on a later day, leaves 86400 - 18061 = 68339 s, or 18:58:59.
    for (const Case& c : {Case{0, "00:00:00"}, Case{1, "23:59:59"}, Case{86399, "00:00:01"},
                          Case{86400 + 3600 * 5 + 61, "18:58:59"}})
        EXPECT_EQ(MissionPanel::CountdownText(c.local), c.text) << c.local;

    Datas().SetDailySessionHeadCleanedCount(5);
    MissionPanel* panel = OpenMissions();
    // The tap let simulated time pass, but the wall clock stands where it was set, so the text
    // still matches the starting time exactly.
    EXPECT_EQ(panel->timerText(), MissionPanel::CountdownText(local));
    clock.Set(beforeMidnight + toMidnight - 2);
    Frames(1);
    EXPECT_EQ(panel->timerText(), "00:00:02");
    Click("MissionDisplay_0_claimBtn");
    EXPECT_EQ(Row(0).state(), MissionDisplay::State::Claimed);

    // Past midnight: the countdown starts a new day and the daily reset brings the rows back.
    clock.Set(beforeMidnight + toMidnight + 1);
    Frames(1);
    EXPECT_EQ(panel->timerText(), "23:59:59");
    // The day count moves by this call alone: the rows then show set 1 with its 500 gem mission.
    // Had the countdown passing midnight advanced it as well, set 2 would be on screen.
    ApplicationManager::SetNewDayValues();
    EXPECT_EQ(Row(0).state(), MissionDisplay::State::InProgress);
    EXPECT_EQ(Row(0).gaugeText(), "0/500");
    EXPECT_EQ(Row(0).requirementText(), "500");
}

// --- the element popup and the win screen's fast-progression branch ---

class GpeUnlockTest : public UIFixture {
protected:
    GpeUnlockTest() {
        FillDaySets(app.assets);
        // Three wins fill one step, so each win adds a third.
        app.config.game.levelCountToUnlockGpe = 3;
        // Keeps the bonus cards out of the way, so the win screen test meets only the element
        // popup.
        app.config.application.enableBonusCardPanel = false;
        Frames(8);
        // Set after the start-up, which takes the switch from the remote settings.
        app.config.game.isFastProgression = true;
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        level = engine::GameObject::Create("Level")->AddComponent<Level>();
        // The manager gets a current level before the interface is built, since the win flow runs
        // here without a real run behind it.
        manager->currentLevel = level;
        ui = MainSceneUIManager::Create();
        Frames(1);
        ui->OpenPanel<MainPanel>(true, false);
        Seconds(0.6f);
    }
    GpeUnlockPopup* OpenPopup() {
        // Opening and starting are two calls: the popup has to be opened first and then
        // initialised before its fill can be checked.
        auto* popup = ui->OpenPopup<GpeUnlockPopup>();
        popup->Init();
        return popup;
    }
    bool ContinueShown(GpeUnlockPopup* popup) {
        return popup->continueBtn()->gameObject().activeInHierarchy();
    }
    GameDatas& Datas() { return *app.datas; }

    AppHarness app{false};
    GameManager* manager = nullptr;
    Level* level = nullptr;
    MainSceneUIManager* ui = nullptr;
};

TEST_F(GpeUnlockTest, TheFirstWinFillsTheFirstStepAtOnce) {
    GpeUnlockPopup* popup = OpenPopup();
    EXPECT_EQ(popup->percentText(), "0%");
    EXPECT_FLOAT_EQ(popup->iconFill(), 0.0f);
    // At 1 s the fill is not yet over; by 2 s it is, and only then does the completed title show.
    Seconds(1.0f);
    EXPECT_FALSE(popup->isCompletedTitleShown());
    Seconds(1.0f);
    EXPECT_EQ(popup->percentText(), "100%");
    EXPECT_FLOAT_EQ(popup->iconFill(), 1.0f);
    // Step 0 needs a single win although the setting asks for three. Completing a step moves the
    // index on and puts the progress back to 0 for the next one.
    EXPECT_EQ(Datas().progressionStepIndex(), 1);
    EXPECT_FLOAT_EQ(Datas().levelGpeProgression(), 0.0f);
    EXPECT_TRUE(popup->isCompletedTitleShown());
}

TEST_F(GpeUnlockTest, ALaterStepFillsByThirdsAndTheThirdWinCompletesIt) {
    Datas().SetProgressionStepIndex(3);
    // The percentage shown at the opening drops the fraction: two thirds is 66.67 and reads 66%,
    // not 67%.
    const char* starts[] = {"0%", "33%", "66%"};
    for (int win = 0; win < 3; ++win) {
        GpeUnlockPopup* popup = OpenPopup();
        EXPECT_EQ(popup->percentText(), starts[win]) << win;
        Seconds(3.0f);
        if (win < 2) {
            EXPECT_EQ(Datas().progressionStepIndex(), 3) << win;
            EXPECT_FALSE(popup->isCompletedTitleShown()) << win;
        }
        // The popup must be gone before the next pass, which opens the same one again and expects
        // a fresh start.
        popup->Hide(true);
        Frames(1);
    }
    // A third added three times has to reach 1 in float arithmetic, or the step would need a
    // fourth win.
    EXPECT_EQ(Datas().progressionStepIndex(), 4) << "three float thirds reach 1";
    EXPECT_FLOAT_EQ(Datas().levelGpeProgression(), 0.0f);
    EXPECT_EQ(GpeUnlockPopup::PercentText(1.0f / 3.0f, false), "33%");
    EXPECT_EQ(GpeUnlockPopup::PercentText(0.665f, true), "66%") << "66.5 rounds to the even 66";
    EXPECT_EQ(GpeUnlockPopup::PercentText(0.675f, true), "68%");
}

TEST_F(GpeUnlockTest, ContinueComesNoSoonerThanItsDelayAfterTheOpeningAndClosingIsAnnounced) {
    app.config.game.noThankBtnApparitionDelay = 2.0f;
    int closed = 0;
    engine::Connection listening = GpeUnlockPopup::onPopupClosedAction.Connect([&closed] { ++closed; });
    GpeUnlockPopup* popup = OpenPopup();
    // The opening takes 0.5 s + m_showDuration; the delay counts from there.
    for (float t = 0.0f; t < 0.9f + 2.0f - 0.05f; t += kFrame) {
        ASSERT_FALSE(ContinueShown(popup)) << t;
        Frames(1);
    }
    Seconds(0.1f);
    ASSERT_TRUE(ContinueShown(popup));
    Tap(*popup->continueBtn());
    // The closing animation is still running after 0.2 s and done by 0.6 s, so listeners hear of
    // the closing only when the popup has left the screen.
    Seconds(0.2f);
    EXPECT_EQ(closed, 0) << "announced once the box has gone";
    Seconds(0.4f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ui->activePopup(), nullptr);
}

TEST_F(GpeUnlockTest, TheWinScreenOpensThePopupWhileStepsRemainAndWaitsForIt) {
    app.config.game.noThankBtnApparitionDelay = 0.5f;
    WinPanel* win = ui->GetPanel<WinPanel>();
    struct Case {
        int32_t step;
        bool popup;
    };
    for (const Case& c : {Case{0, true}, Case{7, true}, Case{8, false}}) {
        Datas().SetProgressionStepIndex(c.step);
        // Step 7 starts at 0.7, and one win adds a third: 1.03 passes 1 and completes it. Step 0
        // completes on any win, and step 8 lies past the last one, so no popup is due.
        Datas().SetLevelGpeProgression(c.step == 7 ? 0.7f : 0.0f);
        // Leaving for the game panel between cases makes the win screen open anew each time.
        ui->OpenPanel<GamePanel>(true, false);
        Seconds(0.4f);
        ui->OpenPanel<WinPanel>(true, false);
        win->Init(20);
        Seconds(3.0f);
        auto* popup = ui->GetPopup<GpeUnlockPopup>();
        EXPECT_EQ(ui->activePopup() == popup, c.popup) << c.step;
        if (c.popup) {
            EXPECT_FALSE(win->m_btnContainerMove->isShown()) << "the panel waits for the popup";
            // The popup's own step completes on this win (step 0 at once, step 7 past 1).
            EXPECT_EQ(Datas().progressionStepIndex(), c.step + 1) << c.step;
            Tap(*popup->continueBtn());
            Seconds(0.6f);
        }
        // Long enough for the win screen to finish its own sequence, with or without the popup
        // before it, and bring in its buttons.
        Seconds(8.0f);
        EXPECT_TRUE(win->m_btnContainerMove->isShown()) << c.step;
    }
}

} // namespace
