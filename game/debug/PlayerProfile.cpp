/*
 * Holds the fixed table of player kinds; a lookup compares names exactly, case included, and
 * returns a copy of the matching entry.
 */
#include "game/debug/PlayerProfile.h"

namespace game {

std::vector<PlayerProfile> PlayerProfile::All() {
    return {
        {"casual", 0.83f, 0.1f, false, false},
        {"good", 0.97f, 0.33f, true, false},
        {"whale", 0.92f, 1.0f, true, true},
    };
}

std::optional<PlayerProfile> PlayerProfile::Named(std::string_view name) {
    for (PlayerProfile& profile : All())
        if (profile.name == name)
            return profile;
    return std::nullopt;
}

} // namespace game
