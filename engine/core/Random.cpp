#include "engine/core/Random.h"

namespace engine {

void Random::Seed(uint64_t seed) {
    // splitmix64 scrambles small seeds into a well-mixed state.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    m_state = z ^ (z >> 31);
    if (m_state == 0)
        m_state = 0x2545F4914F6CDD1Dull;
}

uint32_t Random::NextUInt() {
    // xorshift64* : fast, good enough for gameplay draws, and repeatable.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return static_cast<uint32_t>((m_state * 0x2545F4914F6CDD1Dull) >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps 32 random bits onto the span without modulo bias worth noting for game draws.
    uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(pick));
}

float Random::UnitFromBits(uint32_t bits) {
    // 2^24 + 1 equally likely steps from 0 to 1, so both ends can come up.
    constexpr uint64_t kSteps = 1u << 24;
    uint64_t pick = (static_cast<uint64_t>(bits) * (kSteps + 1)) >> 32;
    return static_cast<float>(pick) / static_cast<float>(kSteps);
}

float Random::Value() {
    return UnitFromBits(NextUInt());
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Random& Random::Shared() {
    static Random shared(1);
    return shared;
}

} // namespace engine
