/*
 * Runs the application manager through whole launches and checks what reaches the game data, the
 * save file and the event listeners. Each test prepares configuration, remote values, clock or
 * video source first, since start-up reads them, then calls Launch and advances frames with Run or
 * RunSeconds so that countdowns can expire. Currency calls go through static members, change the
 * game data, announce the new total and arm a one-second save countdown visible in timeBeforeSave.
 * Pause, quit and destruction write changed data without waiting for it. The mixer, haptics record
 * and log capture are shared state, so tests set or drain them around the step they measure.
 */
#include "game/core/ApplicationManager.h"

#include "ApplicationManagerFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "game/core/PlayerPrefKey.h"
#include "game/core/Vibration.h"

#include <gtest/gtest.h>

using game::ApplicationManager;
using testing_support::ApplicationManagerFixture;

namespace {

class ApplicationManagerTest : public ApplicationManagerFixture {
protected:
    // The 123 start value equals no level expected below, so a lookup that leaves the output
    // untouched fails the comparison instead of passing by chance.
    float Mixer(const char* parameter) const {
        float decibels = 123.0f;
        engine::AudioMixer::Shared().GetFloat(parameter, decibels);
        return decibels;
    }
};

TEST_F(ApplicationManagerTest, StartUpAppliesRemoteValuesSettingsAndTheFrameRate) {
    remote.SetOverride("FastProgression", "1");
    remote.SetOverride("BonusCardsShuffle", "true");
    config.application.targetFrameRate = 30;
    {
        // A separate store writes the settings and goes out of scope before Launch, so start-up
        // has to pick them up from the file in the test folder.
        engine::PreferenceStore store(folder / engine::PreferenceStore::kFileName);
        store.SetInt(game::PlayerPrefKey::VibrationActive, 0);
        store.SetInt(game::PlayerPrefKey::SoundActive, 0);
        store.SetFloat(game::PlayerPrefKey::MusicVolume, 0.5f);
        store.SetFloat(game::PlayerPrefKey::SfxVolume, 0.25f);
        store.Save();
    }
    // Both shared values start as the opposite of what the saved settings ask for, so the checks
    // below can pass only if start-up changes them.
    game::Vibration::activeState = true;
    engine::AudioMixer::Shared().SetFloat("Master", 0.0f);
    Launch();

    EXPECT_TRUE(ApplicationManager::isInitialized());
    EXPECT_EQ(ApplicationManager::singleton, manager);
    EXPECT_TRUE(config.isInitialized);
    EXPECT_TRUE(config.game.isFastProgression);
    EXPECT_FALSE(config.game.areBonusCardsShuffled) << "only the exact value \"1\" switches on";
    EXPECT_FALSE(game::Vibration::activeState) << "the saved vibration setting reaches the haptics switch";
    EXPECT_EQ(Mixer("Master"), -80.0f);
    // Both volumes fit a straight line from -80 to 0 decibels: 0.5 * 80 - 80 = -40 and 0.25 * 80 -
    // 80 = -60. Master sits at the bottom of that line because sound was saved as off.
    EXPECT_EQ(Mixer("Music"), -40.0f);
    EXPECT_EQ(Mixer("Sfx"), -60.0f);
    EXPECT_EQ(runtime->targetFrameRate(), 30);
    // The physics step follows the frame rate, one fixed step for each frame at 30 per second.
    EXPECT_FLOAT_EQ(runtime->time().fixedDeltaTime, 1.0f / 30.0f);
    EXPECT_EQ(datas->sessionCount(), 1u);
    EXPECT_TRUE(manager->gameObject().scene() == &runtime->sceneManager().persistentScene())
        << "the manager survives scene loads";

    // With vibration off no preset is felt.
    engine::Haptics::DrainRecorded();
    game::Vibration::Haptic(engine::HapticPreset::Selection);
    game::Vibration::Haptic(engine::HapticPreset::HeavyImpact);
    EXPECT_TRUE(engine::Haptics::DrainRecorded().empty());
    // Switching on and recording one preset shows that the recorder works, so the empty list above
    // really comes from the switch.
    game::Vibration::SetHapticsActive(true);
    game::Vibration::Haptic(engine::HapticPreset::Success);
    EXPECT_EQ(engine::Haptics::DrainRecorded(), std::vector<std::string>{"Success"});
}

TEST_F(ApplicationManagerTest, ASecondStartUpSceneLeavesOneManagerWithItsDataUntouched) {
    Launch();
    ApplicationManager::AddSoftCurrency(40);
    game::ApplicationManager* second = BuildManager();
    // A few frames pass before the checks so that the copy can go through its own start and
    // disappear. They are far shorter than the save delay, so the 40 is not on disk yet and a copy
    // that reloaded the data would show up as a lost balance.
    Run(3);
    EXPECT_EQ(ApplicationManager::singleton, manager);
    EXPECT_EQ(datas->softCurrency(), 40u);
    EXPECT_EQ(datas->sessionCount(), 1u) << "the copy runs no start-up";
    int managers = 0;
    // Walking over every object finds a leftover copy that the singleton pointer alone would hide.
    runtime->ForEachObject([&](engine::GameObject& object) {
        if (object.GetComponent<ApplicationManager>())
            ++managers;
    });
    EXPECT_EQ(managers, 1);
    (void)second;
}

TEST_F(ApplicationManagerTest, ABurstOfCurrencyChangesSavesOnceOneSecondAfterTheLast) {
    Launch();
    // The launch check changed the data, but nothing has armed the timer.
    EXPECT_TRUE(datas->dirty());
    // Three seconds is well past the save delay, so the missing file shows that changed data alone
    // starts no save; a currency call has to arm the countdown.
    RunSeconds(3.0f);
    ASSERT_FALSE(std::filesystem::exists(SavePath()));

    std::vector<uint64_t> softTotals;
    // The listeners capture local vectors by reference while the events are static and outlive the
    // test, so both tokens have to be removed before the vectors go.
    auto token =
        ApplicationManager::onSoftChange.AddCallable([&](uint64_t total) { softTotals.push_back(total); });
    std::vector<uint64_t> hardTotals;
    auto hardToken =
        ApplicationManager::onHardChange.AddCallable([&](uint64_t total) { hardTotals.push_back(total); });
    // Three frames between additions is far less than a second, so each addition restarts the
    // countdown before it can reach zero.
    for (int i = 0; i < 10; ++i) {
        ApplicationManager::AddSoftCurrency(10);
        Run(3);
    }
    ApplicationManager::RemoveSoftCurrency(30);
    ApplicationManager::AddHardCurrency(5);
    ApplicationManager::RemoveHardCurrency(2);
    ApplicationManager::onSoftChange.RemoveCallable(token);
    ApplicationManager::onHardChange.RemoveCallable(hardToken);
    // Listeners receive the new total, not the difference: ten additions of 10 climb to 100, then
    // removing 30 reports 70. Hard currency goes to 5 and then 3.
    EXPECT_EQ(softTotals, (std::vector<uint64_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 70}));
    EXPECT_EQ(hardTotals, (std::vector<uint64_t>{5, 3}));

    // The two waits straddle the deadline: 0.95 seconds falls short of it and 1.05 in total passes
    // it, with room for frame rounding.
    RunSeconds(0.95f);
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "still inside the second after the last change";
    RunSeconds(0.1f);
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(datas->dirty());
    EXPECT_LE(ApplicationManager::timeBeforeSave(), 0.0f);

    // One write: nothing is written again while nothing changes.
    const std::string saved = testing_support::TempFolder::ReadFile(SavePath());
    // Deleting the file makes a second write visible as its return. The saved text is put back
    // afterwards because the relaunch has to load it.
    std::filesystem::remove(SavePath());
    RunSeconds(3.0f);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    testing_support::TempFolder::WriteFile(SavePath(), saved);

    Relaunch();
    EXPECT_EQ(datas->softCurrency(), 70u);
    EXPECT_EQ(datas->hardCurrency(), 3u);
}

TEST_F(ApplicationManagerTest, AdditionIsUnsignedAndRemovingMoreThanTheBalanceLogsAndChangesNothing) {
    Launch();
    // The sum wraps: UINT64_MAX + 1 is 0, and one more gives 1. Additions have no upper limit
    // check.
    datas->SetSoftCurrency(UINT64_MAX);
    ApplicationManager::AddSoftCurrency(2);
    EXPECT_EQ(datas->softCurrency(), 1u);

    struct Case {
        uint64_t balance;
        uint64_t amount;
    };
    // Unchecked unsigned subtraction would turn 0 - 1 into UINT64_MAX and 50 - UINT64_MAX into 51,
    // so the amount has to be compared with the balance before anything is subtracted.
    for (const Case c : {Case{0, 1}, Case{50, 51}, Case{50, UINT64_MAX}}) {
        datas->SetSoftCurrency(c.balance);
        // Waiting past the save delay lets an earlier countdown run out, so a positive timer after
        // the removal could come only from the removal itself.
        RunSeconds(1.1f);
        ASSERT_LE(ApplicationManager::timeBeforeSave(), 0.0f);
        int changes = 0;
        engine::Connection counting = ApplicationManager::onSoftChange.Connect([&](uint64_t) { ++changes; });
        // Capture covers just the one call, which is what allows the exact count of one log line
        // below.
        engine::Log::SetCapture(true);
        ApplicationManager::RemoveSoftCurrency(c.amount);
        const std::vector<std::string> log = engine::Log::DrainCaptured();
        engine::Log::SetCapture(false);

        const std::string where = std::to_string(c.amount) + " from " + std::to_string(c.balance);
        EXPECT_EQ(datas->softCurrency(), c.balance) << where;
        EXPECT_EQ(changes, 0) << where;
        EXPECT_LE(ApplicationManager::timeBeforeSave(), 0.0f) << where << ": nothing to save";
        ASSERT_EQ(log.size(), 1u) << where;
        EXPECT_NE(log[0].find("RemoveSoftCurrency"), std::string::npos) << log[0];
        // The surrounding spaces keep a short amount such as 1 from matching inside a longer
        // number.
        EXPECT_NE(log[0].find(" " + std::to_string(c.amount) + " "), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("balance of " + std::to_string(c.balance)), std::string::npos) << log[0];
    }
}

TEST_F(ApplicationManagerTest, TrySpendPaysOnlyWhatTheBalanceCovers) {
    Launch();
    struct Case {
        uint64_t balance;
        uint64_t amount;
        bool paid;
        uint64_t after;
    };
    // The limits are inclusive: spending the exact balance is paid and leaves 0, one more is
    // refused. An amount of 0 is paid even from an empty balance.
    const Case cases[] = {
        {100, 40, true, 60},
        {100, 100, true, 0},
        {100, 101, false, 100},
        {100, 0, true, 100},
        {0, 0, true, 0},
        {0, 1, false, 0},
        {UINT64_MAX, UINT64_MAX, true, 0},
    };
    for (const Case& c : cases) {
        datas->SetSoftCurrency(c.balance);
        RunSeconds(1.1f);
        std::vector<uint64_t> totals;
        // Connecting after the balance is set keeps that step out of the totals, which then hold
        // only what TrySpend announces.
        engine::Connection recording =
            ApplicationManager::onSoftChange.Connect([&](uint64_t total) { totals.push_back(total); });
        engine::Log::SetCapture(true);
        const bool paid = ApplicationManager::TrySpend(c.amount);
        const std::vector<std::string> log = engine::Log::DrainCaptured();
        engine::Log::SetCapture(false);

        const std::string where = std::to_string(c.amount) + " from " + std::to_string(c.balance);
        EXPECT_EQ(paid, c.paid) << where;
        EXPECT_EQ(datas->softCurrency(), c.after) << where;
        // A paid amount of 0 is still announced and still arms the save: 0 from 100 reports the
        // unchanged total 100. A refusal does neither.
        EXPECT_EQ(totals, c.paid ? std::vector<uint64_t>{c.after} : std::vector<uint64_t>{}) << where;
        EXPECT_EQ(ApplicationManager::timeBeforeSave() > 0.0f, c.paid) << where << ": a payment is saved";
        EXPECT_TRUE(log.empty()) << where << ": refusing is an answer, not an error";
    }
}

// At the last 32-bit second the quit time holds there instead of wrapping back to 1970.
TEST_F(ApplicationManagerTest, TheQuitTimeHoldsAtTheEndOfThirtyTwoBitTime) {
    // This start lies five seconds below the 32-bit maximum of 4294967295, so ten seconds of play
    // pass it. Plain truncation would turn 4294967300 into 4.
    clock().Set(4294967290);
    Launch();
    RunSeconds(10.0f);
    runtime->ApplicationPause(true);
    EXPECT_EQ(datas->lastApplicationQuitTime(), 4294967295u);
    EXPECT_EQ(ApplicationManager::utcTime(), 4294967295u);
}

TEST_F(ApplicationManagerTest, PauseRecordsTheQuitTimeAndSavesAndResumeRunsTheFocusCheck) {
    engine::Log::SetCapture(true);
    engine::Log::DrainCaptured();
    Launch();
    RunSeconds(10.0f);
    const uint32_t launch = ApplicationManager::utcLaunchTime;
    EXPECT_EQ(datas->lastApplicationLaunchTime(), 0u) << "the launch check leaves the last launch alone";

    runtime->ApplicationPause(true);
    EXPECT_EQ(datas->lastApplicationQuitTime(), ApplicationManager::utcTime());
    EXPECT_GE(datas->lastApplicationQuitTime(), launch + 10);
    EXPECT_FALSE(datas->dirty());
    ASSERT_TRUE(std::filesystem::exists(SavePath()));

    // Ten minutes go by on the clock without a frame being run, as when the application is
    // suspended.
    clock().Advance(600);
    const uint32_t dayCount = datas->dayCount();
    int updates = 0;
    auto token = ApplicationManager::onUTCTimeUpdated.AddCallable([&] { ++updates; });
    runtime->ApplicationPause(false);
    ApplicationManager::onUTCTimeUpdated.RemoveCallable(token);
    EXPECT_EQ(updates, 1);
    // The two stamps tell the checks apart: resuming moves the saved launch time to now, while
    // utcLaunchTime keeps the value from the real launch.
    EXPECT_EQ(datas->lastApplicationLaunchTime(), clock().UtcNowStamp()) << "the focus check ran";
    EXPECT_EQ(ApplicationManager::utcLaunchTime, launch) << "not the launch check";
    EXPECT_EQ(datas->dayCount(), dayCount) << "same day: no reset";
    // Both stamps are widened to signed 64-bit before subtracting, so a quit time later than now
    // would give a negative span instead of a huge unsigned one.
    EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit.count(),
              int64_t{clock().UtcNowStamp()} - int64_t{datas->lastApplicationQuitTime()});

    std::vector<std::string> log = engine::Log::DrainCaptured();
    engine::Log::SetCapture(false);
    EXPECT_NE(std::find(log.begin(), log.end(), "OnApplicationPause : True"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "OnApplicationPause : False"), log.end());
}

TEST_F(ApplicationManagerTest, QuitAndDestructionSaveOnlyWhenDirty) {
    Launch();
    RunSeconds(2.0f);
    runtime->ApplicationQuit();
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(datas->lastApplicationQuitTime(), ApplicationManager::utcTime());

    // Nothing changed since: destruction writes nothing.
    const std::string saved = testing_support::TempFolder::ReadFile(SavePath());
    std::filesystem::remove(SavePath());
    runtime.reset();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(ApplicationManager::isInitialized());
    // The first session goes back on disk so that the next launch continues from it.
    testing_support::TempFolder::WriteFile(SavePath(), saved);

    // A change with the timer still running is written by the destruction.
    Launch();
    // No frame runs between this change and the reset, so the countdown cannot have done the
    // saving.
    ApplicationManager::AddHardCurrency(9);
    runtime.reset();
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    Launch();
    EXPECT_EQ(datas->hardCurrency(), 9u);
    // Each launch adds one to the count loaded from disk, so 3 also proves that the first two
    // sessions were both saved.
    EXPECT_EQ(datas->sessionCount(), 3u);
}

TEST_F(ApplicationManagerTest, TheWatcherAnnouncesAvailabilityChangesWithinASecond) {
    std::vector<bool> announced;
    // Listening starts before Launch so that an announcement made during start-up would be caught
    // too.
    auto token = ApplicationManager::onRewardedVideoAvailabilityChange.AddCallable(
        [&](bool available) { announced.push_back(available); });

    // Ads off in the configuration: whatever the source says, nothing is available or announced.
    config.application.enableAds = false;
    videos.ready = true;
    Launch();
    RunSeconds(3.0f);
    EXPECT_FALSE(ApplicationManager::canWatchRewardedVideo());
    EXPECT_TRUE(announced.empty());

    config.application.enableAds = true;
    videos.ready = false;
    Relaunch();
    RunSeconds(2.0f);
    EXPECT_TRUE(announced.empty()) << "unavailable at start is not announced";

    // Checks run every second of game time: one frame of slack for the float clock.
    videos.ready = true;
    RunSeconds(1.05f);
    EXPECT_EQ(announced, std::vector<bool>{true});
    EXPECT_TRUE(manager->lastRewardedVideoAvailable);

    // The direct query answers from the current state at once, while the event waits for the next
    // periodic check.
    videos.network = false;
    EXPECT_FALSE(ApplicationManager::canWatchRewardedVideo());
    RunSeconds(1.05f);
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
    videos.network = true;
    RunSeconds(1.05f);
    EXPECT_EQ(announced, (std::vector<bool>{true, false, true}));
    RunSeconds(3.0f);
    EXPECT_EQ(announced.size(), 3u) << "no change, no event";
    ApplicationManager::onRewardedVideoAvailabilityChange.RemoveCallable(token);
}

TEST_F(ApplicationManagerTest, LoadSceneByAnUnknownNameLoadsNothing) {
    Launch();
    ApplicationManager::LoadScene("NoSuchScene");
    // The save countdown is armed even though the name matches no scene and no load is queued.
    EXPECT_GT(ApplicationManager::timeBeforeSave(), 0.0f);
    EXPECT_FALSE(runtime->sceneManager().HasPendingLoad());
}

} // namespace
