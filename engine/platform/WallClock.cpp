/*
 * Gives UTC seconds and a local offset, either live from the system or from a clock the program
 * controls. Set, Advance and MakeSettable switch to the controlled clock, which then moves only
 * through Set, Advance and Tick, until UseSystemClock switches back. Whole seconds and the
 * fraction are kept apart so that short frames add up.
 */
#include "engine/platform/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace engine {

namespace {
// Frame times are floats: 60 frames of 1/60 s must still make a whole second.
constexpr double kSecondTolerance = 1e-6;
// Far beyond any calendar the game reads, and far from overflowing the 64-bit count.
constexpr double kMaxAdvance = 1e12;
} // namespace

WallClock& WallClock::Shared() {
    static WallClock clock;
    return clock;
}

int64_t WallClock::SystemUtcNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int WallClock::SystemLocalOffsetMinutes() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local))
        return 0;
    // The field holds seconds east of UTC, so 19800 gives 330 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

int64_t WallClock::UtcNow() const {
    return m_settable ? m_utc : SystemUtcNow();
}

uint32_t WallClock::UtcNowStamp() const {
    int64_t now = UtcNow();
    // Times before 1970 become 0 and times past the 32-bit range stay at its maximum instead of
    // wrapping.
    return static_cast<uint32_t>(std::clamp<int64_t>(now, 0, std::numeric_limits<uint32_t>::max()));
}

int WallClock::LocalOffsetMinutes() const {
    return m_offsetMinutes ? *m_offsetMinutes : SystemLocalOffsetMinutes();
}

void WallClock::MakeSettable() {
    if (m_settable)
        return;
    // Starts from the system time, so switching over causes no jump. The offset is pinned too,
    // unless one was already set.
    m_utc = SystemUtcNow();
    m_fraction = 0.0;
    if (!m_offsetMinutes)
        m_offsetMinutes = SystemLocalOffsetMinutes();
    m_settable = true;
}

void WallClock::Set(int64_t utcSeconds) {
    MakeSettable();
    m_utc = utcSeconds;
    m_fraction = 0.0;
}

void WallClock::Advance(double seconds) {
    if (!std::isfinite(seconds))
        return;
    MakeSettable();
    seconds = std::clamp(seconds, -kMaxAdvance, kMaxAdvance);
    double whole = std::trunc(seconds);
    m_utc += static_cast<int64_t>(whole);
    m_fraction += seconds - whole;
    // Floor also borrows for negative steps: from 0, advancing 1.5 and then -0.75 gives 1 + 0.5,
    // then fraction -0.25, carry -1, ending at 0 + 0.75. The tolerance can leave the fraction a
    // hair below zero, which the next step absorbs.
    double carry = std::floor(m_fraction + kSecondTolerance);
    m_utc += static_cast<int64_t>(carry);
    m_fraction -= carry;
}

void WallClock::Tick(double frameSeconds) {
    // Frame time never makes the clock settable, and zero, negative or NaN frames are ignored.
    if (m_settable && frameSeconds > 0.0)
        Advance(frameSeconds);
}

void WallClock::SetLocalOffsetMinutes(int minutes) {
    m_offsetMinutes = minutes;
}

void WallClock::UseSystemClock() {
    m_settable = false;
    m_fraction = 0.0;
    m_offsetMinutes.reset();
}

} // namespace engine
