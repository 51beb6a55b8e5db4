// Number text for the currency displays.
#pragma once

#include "engine/platform/Cultures.h"

#include <cstdint>
#include <string>

namespace game {

class MathHelper {
public:
    // Short text of a large amount: up to `significantNumbers` digits, the digits after the first
    // thousands group cut (never rounded) to at most `decimalCount`, and the group's suffix
    // ("", K, M, B, T, Qa, Qi, Sx, Sp, Oc, No, Dc, Un, Du). With (3, 3): 999 -> "999", 1234 -> "1.23K",
    // 12345 -> "12.3K", 999999 -> "999K"; the decimal separator is the culture's ("1,23K" in fr-FR).
    static std::string ConvertToEngineeringNotation(uint64_t value, int significantNumbers, int decimalCount,
                                                    const engine::CultureInfo& culture);
    // The same in the game's current culture (engine::Cultures::Current()).
    static std::string ConvertToEngineeringNotation(uint64_t value, int significantNumbers, int decimalCount);
};

} // namespace game
