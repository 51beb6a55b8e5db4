/*
 * Derives calendar values purely from the second counts passed in.
 */
#include "game/core/LaunchClock.h"

#include <chrono>

namespace game {

int LaunchClock::DayOfYear(uint32_t timestamp) {
    using namespace std::chrono;
    const sys_days day = floor<days>(sys_seconds{seconds{timestamp}});
    const year_month_day date{day};
    // The difference is zero-based, hence the 1: 1 February gives 31 + 1 = 32.
    return static_cast<int>((day - sys_days{date.year() / January / 1}).count()) + 1;
}

int64_t LaunchClock::SecondsToNextLocalMidnight(int64_t localSeconds) {
    int64_t intoDay = localSeconds % kSecondsPerDay;
    // The remainder keeps the dividend's sign: -1 becomes 86399, one second before midnight.
    if (intoDay < 0)
        intoDay += kSecondsPerDay;
    return kSecondsPerDay - intoDay;
}

} // namespace game
