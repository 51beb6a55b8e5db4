// Writes a float the way the interface shows multipliers: up to seven significant digits, no trailing
// zeros, no exponent for everyday values ("1.1", "2", "1.4" for 0.1 * 4 + 1 computed in floats).
#pragma once

#include <string>

namespace game {

class DecimalText {
public:
    static std::string Of(float value);
};

} // namespace game
