// Seeded random draws. Integer draws in [a, b) exclude b; float draws in [a, b] and Value() in [0, 1]
// include both ends; Chance(rate) passes when the draw is at most the rate.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both ends included.
    float Value();
    bool Chance(float rate) { return Value() <= rate; }
    uint32_t NextUInt();
    // Maps 32 random bits onto [0, 1] with both ends reachable (0 -> 0, all ones -> 1).
    static float UnitFromBits(uint32_t bits);

    // The process-wide generator the game draws from (seeded by --seed).
    static Random& Shared();
    // The generator's whole state (a recorded run compares it to find where a replay parts from it).
    uint64_t state() const { return m_state; }

private:
    uint64_t m_state = 0;
};

} // namespace engine
