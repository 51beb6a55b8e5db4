/*
 * Formats a float through snprintf's %.7g, which drops trailing zeros by itself.
 */
#include "game/UI/DecimalText.h"

#include <cstdio>

namespace game {

std::string DecimalText::Of(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

} // namespace game
