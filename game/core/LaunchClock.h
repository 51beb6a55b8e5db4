// Calendar arithmetic of the launch clock (see ApplicationManager): the day of the year of a UTC
// timestamp, which the daily reset and the consecutive-days count compare, and the wait until the next
// local midnight, which arms the next-day timer.
#pragma once

#include <cstdint>

namespace game {

class LaunchClock {
public:
    static constexpr int64_t kSecondsPerDay = 86400;

    // Day number within the year (1..366) of the UTC date of `timestamp` (0 is 1 January 1970: day 1).
    static int DayOfYear(uint32_t timestamp);
    // Seconds from a local calendar time (UTC seconds shifted by the local offset) to the start of the
    // next local day: 1..86400 (exactly at midnight the next one is a whole day away).
    static int64_t SecondsToNextLocalMidnight(int64_t localSeconds);
};

} // namespace game
