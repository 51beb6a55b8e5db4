// How an item can be obtained (and, for the item-unlock popup, where a reward comes from). Values 4 and
// 5 are reserved: items carrying them are never shown, drawn, sold or unlocked. COUNT is never stored
// on an item.
#pragma once

#include <cstdint>

namespace game {

enum class ClaimType : int32_t {
    Shop = 0,
    RV = 1,
    Tournament = 2,
    Mission = 3,
    COUNT = 6,
};

} // namespace game
