// The procedural icons IconFactory draws.
#pragma once

namespace engine {

enum class Icon {
    Gem,
    Star,
    Padlock,
    Video,
    Chest,
    Trophy,
    Gear,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    Check,
    Cross,
    Coin,
    Circle,
    Count
};

} // namespace engine
