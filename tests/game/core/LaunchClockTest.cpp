/*
 * Checks the calendar arithmetic and the once-a-day bookkeeping done at launch, at resume and by a
 * timer in an open game. Two plain tests give LaunchClock fixed stamps. The others start the
 * application on a clock set by hand, then read the saved record, the static launch values, the
 * day-change event and the log. Two notions of a day meet here: the launch check compares UTC day
 * numbers, while the timer waits for local midnight.
 */
#include "game/core/LaunchClock.h"

#include "ApplicationManagerFixture.h"
#include "engine/core/Log.h"
#include "game/core/ApplicationManager.h"

#include <gtest/gtest.h>

using game::ApplicationManager;
using game::LaunchClock;
using testing_support::ApplicationManagerFixture;

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
// 2023-11-14 00:00:00 UTC (a Tuesday, day 318).
constexpr int64_t kNov14 = 1699920000;
constexpr int64_t kDec31_2023 = 1703980800;
constexpr int64_t kJan1_2024 = 1704067200;

// Day numbers start at 1, so stamp 0 has the same number as any 1 January; the first-launch test
// below rests on that. The last row lies past 2100, which is not a leap year: counting a 29
// February there would give 37 instead of 38.
TEST(LaunchClockCalendarTest, DayOfTheYearOfUtcTimestamps) {
    struct Case {
        int64_t stamp;
        int day;
    };
    const Case cases[] = {
        {0, 1},                   // 1970-01-01, "never"
        {kNov14, 318},            // 2023-11-14 00:00:00
        {kNov14 + kDay - 1, 318}, // 23:59:59 the same day
        {kDec31_2023, 365},       // 2023-12-31
        {kJan1_2024, 1},          //
        {1709251200, 61},         // 2024-03-01, after a 29 February
        {1677628800, 60},         // 2023-03-01
        {1735603200, 366},        // 2024-12-31
        {4294967295, 38},         // 2106-02-07, the last unsigned 32-bit second
    };
    for (const Case& c : cases)
        EXPECT_EQ(LaunchClock::DayOfYear(static_cast<uint32_t>(c.stamp)), c.day) << c.stamp;
}

TEST(LaunchClockCalendarTest, SecondsToTheNextLocalMidnight) {
    EXPECT_EQ(LaunchClock::SecondsToNextLocalMidnight(kNov14), kDay) << "at midnight a whole day ahead";
    EXPECT_EQ(LaunchClock::SecondsToNextLocalMidnight(kNov14 + kDay - 1), 1);
    EXPECT_EQ(LaunchClock::SecondsToNextLocalMidnight(kNov14 + 12 * kHour), 12 * kHour);
    // One second before a midnight. The C++ remainder keeps the sign, so a bare 86400 - (-1 %
    // 86400) would give 86401; the result has to stay within 1 to 86400.
    EXPECT_EQ(LaunchClock::SecondsToNextLocalMidnight(-1), 1) << "local time before 1970";
}

class LaunchCheckTest : public ApplicationManagerFixture {
protected:
    // Empties the buffer as it reads, so a later search sees just the lines logged since the
    // previous drain.
    std::vector<std::string> DrainLog() { return engine::Log::DrainCaptured(); }
    static bool Contains(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    void SetUp() override {
        engine::Log::SetCapture(true);
        engine::Log::DrainCaptured();
    }
    void TearDown() override { engine::Log::SetCapture(false); }
};

// The launch check against the saved last resume (L) and last quit (Q): consecutive days follow the UTC
// day numbers of L and now, the daily reset the UTC day numbers of Q and now; the local offset changes
// neither.
TEST_F(LaunchCheckTest, ConsecutiveDaysAndDailyResetFollowUtcDayNumbers) {
    struct Case {
        const char* name;
        int64_t lastLaunch;
        int64_t lastQuit;
        int64_t now;
        int tzMinutes;
        uint32_t consecutive; // from 5
        bool reset;
    };
    const int64_t noon = kNov14 + 12 * kHour;
    // A step from day 317 to 318 turns the streak of 5 into 6, and 316 to 318 turns it into 1. A
    // number lower than before, 365 to 1 or 319 to 318, leaves it at 5. The reset needs just two
    // different numbers, in either direction.
    const Case cases[] = {
        {"the next day", noon - kDay, noon - kDay, noon, 0, 6, true},
        {"two days later", noon - 2 * kDay, noon - 2 * kDay, noon, 0, 1, true},
        {"the same day", noon - kHour, noon - kHour / 2, noon, 0, 5, false},
        {"same day, quit yesterday", noon - kHour, noon - kDay, noon, 0, 5, true},
        {"quit 31 December, launch 1 January", kDec31_2023 + 23 * kHour, kDec31_2023 + 23 * kHour,
         kJan1_2024 + kHour / 2, 0, 5, true},
        {"clock moved back a day", noon + kDay, noon + kDay, noon, 0, 5, true},
        {"clock moved back an hour", noon + kHour, noon + kHour, noon, 0, 5, false},
        {"local day changed, UTC day not", kNov14 + 21 * kHour, kNov14 + 21 * kHour,
         kNov14 + 22 * kHour + 1800, 120, 5, false},
        {"UTC day changed, local day not", kNov14 + 23 * kHour, kNov14 + 23 * kHour, kNov14 + kDay + kHour,
         -300, 6, true},
        {"the next day east of UTC", noon - kDay, noon - kDay, noon, 840, 6, true},
        {"the next day west of UTC", noon - kDay, noon - kDay, noon, -720, 6, true},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock().SetLocalOffsetMinutes(c.tzMinutes);
        clock().Set(c.now);
        // One running application serves the whole table, so stamps and counters are put back for
        // each row; otherwise the 6 or 11 left by one row would be the next row's start.
        datas->SetLastApplicationLaunchTime(static_cast<uint32_t>(c.lastLaunch));
        datas->SetLastApplicationQuitTime(static_cast<uint32_t>(c.lastQuit));
        datas->SetConsecutiveDaysLaunches(5);
        datas->SetDayCount(10);
        int dayChanges = 0;
        auto token = ApplicationManager::onDayChange.AddCallable([&] { ++dayChanges; });
        ApplicationManager::CheckAppLaunchTimes();
        // The callable refers to this iteration's dayChanges, so it must be removed before the
        // iteration ends.
        ApplicationManager::onDayChange.RemoveCallable(token);

        EXPECT_EQ(datas->consecutiveDaysLaunches(), c.consecutive);
        EXPECT_EQ(datas->dayCount(), c.reset ? 11u : 10u);
        EXPECT_EQ(dayChanges, c.reset ? 1 : 0);
        EXPECT_EQ(ApplicationManager::utcLaunchTime, static_cast<uint32_t>(c.now));
        // The difference is signed: with the clock moved back a day it is -86400.
        EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit.count(), c.now - c.lastQuit);
        EXPECT_EQ(datas->lastApplicationLaunchTime(), static_cast<uint32_t>(c.lastLaunch))
            << "the launch check leaves the last resume alone";
    }
}

// Without a save the stamps are 0, which is day 1. Day 318 differs from it without following it,
// so the streak starts at 1 and the reset fires; on 1 January the numbers are equal and nothing is
// counted.
TEST_F(LaunchCheckTest, FirstLaunchResetsAndStartsCountingExceptOnFirstJanuary) {
    for (bool firstJanuary : {false, true}) {
        SCOPED_TRACE(firstJanuary ? "1 January" : "14 November");
        const int64_t now = firstJanuary ? kJan1_2024 + 10 * kHour : kNov14 + 10 * kHour;
        clock().Set(now);
        int dayChanges = 0;
        auto token = ApplicationManager::onDayChange.AddCallable([&] { ++dayChanges; });
        runtime.reset();
        std::filesystem::remove(SavePath());
        Launch();
        ApplicationManager::onDayChange.RemoveCallable(token);

        EXPECT_EQ(datas->firstApplicationLaunchTime(), static_cast<uint32_t>(now));
        EXPECT_EQ(ApplicationManager::timeSinceFirstLaunch.count(), 0);
        EXPECT_EQ(datas->consecutiveDaysLaunches(), firstJanuary ? 0u : 1u);
        EXPECT_EQ(datas->dayCount(), firstJanuary ? 0u : 1u);
        EXPECT_EQ(dayChanges, firstJanuary ? 0 : 1);
        EXPECT_EQ(ApplicationManager::newDay, !firstJanuary);
        EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit.count(), 0) << "never quit before";
    }
}

TEST_F(LaunchCheckTest, TheResetFiresOneSecondAfterLocalMidnightWhileTheGameStaysOpen) {
    // 23:59:00 local, two hours east of UTC.
    clock().SetLocalOffsetMinutes(120);
    // This is 21:59:00 UTC, so the timer gets 60 s plus one, and the UTC day is still 318 when it
    // fires.
    clock().Set(kNov14 + kDay - 60 - 2 * kHour);
    Launch();
    EXPECT_TRUE(Contains(DrainLog(), "NextDayIn : 61 seconds"));
    ApplicationManager::newDay = false;
    datas->SetDailyMissionCompleteds({true, true, true});
    datas->SetDailyMissionClaimeds({true, false, true});
    datas->SetDailySessionFeverCount(4);
    const uint32_t dayCount = datas->dayCount();
    int dayChanges = 0;
    auto token = ApplicationManager::onDayChange.AddCallable([&] { ++dayChanges; });

    // 60.5 s is past midnight but short of the 61 s delay; one second more passes it.
    RunSeconds(60.5f);
    EXPECT_EQ(dayChanges, 0);
    RunSeconds(1.0f);
    EXPECT_EQ(dayChanges, 1);
    EXPECT_EQ(datas->dayCount(), dayCount + 1);
    EXPECT_TRUE(ApplicationManager::newDay);
    EXPECT_EQ(datas->dailyMissionCompleteds(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(datas->dailyMissionClaimeds(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(datas->dailySessionFeverCount(), 0);
    // Re-armed for the following midnight: 00:00:01 now, so 86399 seconds away, plus one.
    EXPECT_TRUE(Contains(DrainLog(), "NextDayIn : 86400 seconds"));

    // 86300 s falls short of the new 86400 s delay and another 200 s passes it, so the second
    // reset proves the timer was armed again.
    Run(863, 100.0f);
    EXPECT_EQ(dayChanges, 1);
    Run(2, 100.0f);
    EXPECT_EQ(dayChanges, 2);
    EXPECT_EQ(datas->dayCount(), dayCount + 2);
    ApplicationManager::onDayChange.RemoveCallable(token);
}

TEST_F(LaunchCheckTest, AResumeAcrossMidnightResetsOnceAndReArmsTheTimer) {
    // 23:58:00 UTC, local time is UTC: the timer waits 121 s.
    clock().Set(kNov14 + kDay - 120);
    Launch();
    EXPECT_TRUE(Contains(DrainLog(), "NextDayIn : 121 seconds"));
    const uint32_t dayCount = datas->dayCount();
    RunSeconds(60.0f);

    // The pause stamps the quit time on day 318; the resume on day 319 differs from it, hence the
    // single reset.
    runtime->ApplicationPause(true);
    EXPECT_EQ(LaunchClock::DayOfYear(datas->lastApplicationQuitTime()), 318);
    // The clock moves without any frames, so the old timer still has about 61 s left at the
    // resume.
    clock().Advance(120); // 00:01 the next day, spent in the background
    runtime->ApplicationPause(false);
    EXPECT_EQ(datas->dayCount(), dayCount + 1);
    EXPECT_TRUE(Contains(DrainLog(), "NextDayIn : 86341 seconds"));

    // The timer armed before the pause would have fired about a minute from now; it was replaced.
    RunSeconds(90.0f);
    EXPECT_EQ(datas->dayCount(), dayCount + 1);
}

} // namespace
