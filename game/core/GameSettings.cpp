/*
 * Computes upgrade prices and multipliers as linear functions of the level, reading the tuning
 * fields at each call.
 */
#include "game/core/GameSettings.h"

namespace game {

// All float formulas stay in 32-bit floats: multiply first, add last, no rounding.

uint64_t GameSettings::GetUpgradePrice(int32_t level) const {
    // A negative level wraps modulo 2^64: with base and increase 100, level 3 costs 400 but -2 a
    // huge number.
    auto widened = static_cast<uint64_t>(static_cast<int64_t>(level));
    return priceUpgradeBase + priceUpgradeIncrease * widened;
}

float GameSettings::GetGemUpgradeValue(int32_t level) const {
    return gemUpgradeIncrease * static_cast<float>(level) + 1.0f;
}

float GameSettings::GetFinisherUpgradeShownValue(int32_t level) const {
    // Ten times the bonus of GetFinisherUpgradeValue: level 5 at 0.01 gives about 1.5, against
    // 1.05.
    return (finisherUpgradeIncrease * static_cast<float>(level)) * 10.0f + 1.0f;
}

float GameSettings::GetFinisherUpgradeValue(int32_t level) const {
    return finisherUpgradeIncrease * static_cast<float>(level) + 1.0f;
}

float GameSettings::GetFeverUpgradeValue(int32_t level) const {
    return feverStartMultiplier + feverUpgradeIncrease * static_cast<float>(level);
}

} // namespace game
