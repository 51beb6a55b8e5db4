// The look of one toothbrush skin: the handle's shape and colours, the bristle colours and an optional
// ornament on the handle's end.
#pragma once

#include <string>

namespace game {

struct BrushStyle {
    enum class Handle { Classic, Bamboo, Electric, Candy, Gold, Rocket, Trophy, Star };

    std::string name;
    Handle handle = Handle::Classic;
    unsigned handleColor = 0x7fb8ff;
    unsigned accentColor = 0xffffff;
    unsigned bristleColor = 0xffffff;
    unsigned bristleTipColor = 0x8fd8ff;
    bool glossy = true;
};

} // namespace game
