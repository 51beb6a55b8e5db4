// The picture of a gameplay element on the interface (the element unlock popup), picked from the
// progression step's icon name: a shape and a tint per element, so each step reads as its own.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Icon.h"

#include <string_view>

namespace game {

class GpeIcon {
public:
    static engine::Icon IconOf(std::string_view gpeIcon);
    static engine::Color TintOf(std::string_view gpeIcon);
};

} // namespace game
