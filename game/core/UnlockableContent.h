// One collectible item, as authored in the catalog. An item is identified by its type and its position
// in the type's item array; that index is what the save file keeps.
#pragma once

#include "game/core/ClaimType.h"
#include "game/core/UnlockableContentType.h"

#include <string>

namespace game {

struct UnlockableContent {
    // Always the type of the catalog entry that lists the item.
    UnlockableContentType unlockableContentType = UnlockableContentType::ToothBrush;
    ClaimType claimType = ClaimType::Shop;
    // Name of the picture shown on shop buttons, cards and popups.
    std::string icon;
    // Name of the template built when the item is used (brush model, cannon, head).
    std::string contentToLoad;
};

} // namespace game
