// One content type of the collection, as authored in the catalog: how it is previewed, whether several
// items can be worn at once, its two random-purchase prices and its items in index order.
#pragma once

#include "game/core/UnlockableContent.h"
#include "game/core/UnlockableContentInstantiationType.h"
#include "game/core/UnlockableContentType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct UnlockableContentInfo {
    UnlockableContentType unlockableContentType = UnlockableContentType::ToothBrush;
    UnlockableContentInstantiationType unlockableContentInstantiationType =
        UnlockableContentInstantiationType::ON_CHARACTER;
    bool allowMultiEquip = false;
    // Price of a random purchase while the type has fewer than two unlocked items.
    int32_t firstBuyPrice = 0;
    // Price of every later random purchase.
    int32_t classicBuyPrice = 0;
    // Name of the picture of the type's shop tab.
    std::string tabIcon;
    std::vector<UnlockableContent> unlockableContentArray;
};

} // namespace game
