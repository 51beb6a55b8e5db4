// The picture that stands for an unlockable item on the interface (gauge preview, unlock popup): a
// shape icon for the item's type, tinted with a colour of the palette picked from the item's icon name,
// so two items of a type read as different. No item gives a chest. NameOf gives the item's name as the
// interface writes it: its picture's name and its kind ("icon_pirate" cannon -> "PIRATE CANNON").
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Icon.h"

#include <string>

namespace game {

struct UnlockableContent;

class ItemPreviewIcon {
public:
    static engine::Icon IconOf(const UnlockableContent* content);
    static engine::Color TintOf(const UnlockableContent* content);
    static std::string NameOf(const UnlockableContent* content);
};

} // namespace game
