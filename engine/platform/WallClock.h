// Calendar time: UTC now in whole seconds and the local time offset in minutes.
//
// Two modes:
// - system (the default): now is the machine's clock; the local offset is the system's unless one was
//   fixed with SetLocalOffsetMinutes.
// - settable (tests, --clock): now is a stored instant that only Set, Advance and Tick move. The
//   application loop ticks it by each frame's time, keeping the sub-second remainder, so a simulated
//   run sees the same calendar on any machine.
// Set or Advance on a system clock turns it settable (at the system's now for Advance), freezing the
// local offset it had.
//
// The game stores timestamps as unsigned 32-bit seconds (UtcNowStamp); everything here is 64-bit.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class WallClock {
public:
    WallClock() = default;

    // The process-wide clock the game reads (set up by the application from --clock / --tz-offset).
    static WallClock& Shared();

    int64_t UtcNow() const;
    // UtcNow clamped to what an unsigned 32-bit timestamp holds.
    uint32_t UtcNowStamp() const;
    int LocalOffsetMinutes() const;
    // Local calendar seconds: UtcNow shifted by the local offset.
    int64_t LocalNow() const { return UtcNow() + int64_t{LocalOffsetMinutes()} * 60; }

    bool IsSettable() const { return m_settable; }
    // Makes the clock settable at `utcSeconds` (drops any sub-second remainder).
    void Set(int64_t utcSeconds);
    // Moves the settable clock by `seconds` (negative goes back), keeping the sub-second remainder.
    void Advance(double seconds);
    // The frame step of the loop: advances a settable clock, leaves a system clock alone.
    void Tick(double frameSeconds);
    // Fixes the local offset, in either mode; minutes east of UTC.
    void SetLocalOffsetMinutes(int minutes);
    // Back to the system clock and the system's offset.
    void UseSystemClock();

    static int64_t SystemUtcNow();
    static int SystemLocalOffsetMinutes();

private:
    void MakeSettable();

    bool m_settable = false;
    int64_t m_utc = 0;
    // Part of a second gathered by Advance / Tick that has not made a whole second yet.
    double m_fraction = 0.0;
    std::optional<int> m_offsetMinutes;
};

} // namespace engine
