/*
 * Pins down the two modes of WallClock: following the system's time, or settable, where only
 * explicit calls move it. Set and Advance make it settable and UseSystemClock returns it to the
 * system. Readings are whole seconds, with the fraction kept inside between calls, and the tests
 * also cover the local offset and the 32-bit stamp.
 */
#include "engine/platform/WallClock.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

using namespace engine;

namespace {

constexpr int64_t kStart = 1700000000;

// One row: after this many ticks of frameTime, the clock must read expectedSeconds more than at
// the start.
struct TickCase {
    float frameTime;
    int frames;
    int64_t expectedSeconds;
};

// Readable test names in CTest.
void PrintTo(const TickCase& c, std::ostream* os) {
    *os << c.frames << " frames of " << c.frameTime << " s";
}

class WallClockTickTest : public ::testing::TestWithParam<TickCase> {};

// Float frame times must add up to whole seconds the way a player's clock would, with no drift.
TEST_P(WallClockTickTest, FramesAddUpToWholeSeconds) {
    const TickCase& c = GetParam();
    WallClock clock;
    clock.Set(kStart);
    for (int i = 0; i < c.frames; ++i)
        clock.Tick(c.frameTime);
    EXPECT_EQ(clock.UtcNow() - kStart, c.expectedSeconds);
}

// The 0.7 row is the strict one: 0.7f lies slightly below 0.7, so ten add up to just under 7, and
// cutting off the fraction would give 6. The hour of 1/60 s frames would expose error that builds
// up.
INSTANTIATE_TEST_SUITE_P(WallClock, WallClockTickTest,
                         ::testing::Values(TickCase{1.0f / 60.0f, 59, 0}, TickCase{1.0f / 60.0f, 60, 1},
                                           TickCase{1.0f / 60.0f, 60 * 3600, 3600}, TickCase{0.7f, 10, 7},
                                           TickCase{0.1f, 25, 2}, TickCase{1.0f / 30.0f, 90, 3},
                                           TickCase{1.0f, 5, 5}));

TEST(WallClock, AdvanceKeepsTheRemainder) {
    WallClock clock;
    clock.Set(kStart);
    clock.Advance(2.5);
    EXPECT_EQ(clock.UtcNow(), kStart + 2);
    clock.Advance(0.5);
    EXPECT_EQ(clock.UtcNow(), kStart + 3);
    clock.Advance(-0.5);
    EXPECT_EQ(clock.UtcNow(), kStart + 2) << "half a second back shows the previous second";
    clock.Advance(0.5);
    EXPECT_EQ(clock.UtcNow(), kStart + 3);
    clock.Advance(86400.0 * 2);
    EXPECT_EQ(clock.UtcNow(), kStart + 3 + 86400 * 2);
    clock.Set(kStart);
    // If Set kept the 0.75, the next half second would make 1.25 and the clock would read one
    // second more.
    clock.Advance(0.75);
    clock.Set(kStart);
    clock.Advance(0.5);
    EXPECT_EQ(clock.UtcNow(), kStart) << "Set drops the remainder";
}

TEST(WallClock, SystemClockIgnoresTicksUntilMadeSettable) {
    WallClock clock;
    EXPECT_FALSE(clock.IsSettable());
    clock.Tick(1000.0);
    // The two times are read one after the other, so a second may turn over between them; hence
    // the tolerance.
    EXPECT_LE(std::llabs(clock.UtcNow() - WallClock::SystemUtcNow()), 2);
    EXPECT_EQ(clock.LocalOffsetMinutes(), WallClock::SystemLocalOffsetMinutes());

    // Advance starts from the current system time and leaves the clock settable, so from here only
    // explicit calls move it.
    clock.Advance(100.0);
    EXPECT_TRUE(clock.IsSettable());
    EXPECT_LE(std::llabs(clock.UtcNow() - (WallClock::SystemUtcNow() + 100)), 2);
    int64_t frozen = clock.UtcNow();
    clock.Tick(1.0);
    EXPECT_EQ(clock.UtcNow(), frozen + 1);
    // Becoming settable does not fix the offset; it is still the system's until one is set.
    EXPECT_EQ(clock.LocalOffsetMinutes(), WallClock::SystemLocalOffsetMinutes());

    clock.UseSystemClock();
    EXPECT_FALSE(clock.IsSettable());
    EXPECT_LE(std::llabs(clock.UtcNow() - WallClock::SystemUtcNow()), 2);
}

TEST(WallClock, FixedOffsetShiftsLocalTime) {
    WallClock clock;
    // A fixed offset survives Set but not UseSystemClock. Here local time is 330 * 60 = 19800 s
    // behind UTC.
    clock.SetLocalOffsetMinutes(-330);
    clock.Set(kStart);
    EXPECT_EQ(clock.LocalOffsetMinutes(), -330);
    EXPECT_EQ(clock.LocalNow(), kStart - 330 * 60);
    clock.UseSystemClock();
    EXPECT_EQ(clock.LocalOffsetMinutes(), WallClock::SystemLocalOffsetMinutes());
}

TEST(WallClock, StampClampsToUnsigned32) {
    WallClock clock;
    clock.Set(-5);
    EXPECT_EQ(clock.UtcNowStamp(), 0u);
    // A plain cast would wrap this value round to 9; the stamp stops at the maximum instead.
    clock.Set(int64_t{std::numeric_limits<uint32_t>::max()} + 10);
    EXPECT_EQ(clock.UtcNowStamp(), std::numeric_limits<uint32_t>::max());
    clock.Set(kStart);
    EXPECT_EQ(clock.UtcNowStamp(), static_cast<uint32_t>(kStart));
}

} // namespace
