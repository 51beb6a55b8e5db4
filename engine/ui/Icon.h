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
    Rays, // a white sunburst of soft wedges fading outward, to spin behind a reward
    Count
};

} // namespace engine
