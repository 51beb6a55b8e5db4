// Where content sits inside a rectangle: text alignment and layout-group child alignment.
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Fractions of the free space to put before the content: x from the left, y from the bottom.
inline Vector2 AnchorFractions(TextAnchor anchor) {
    int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

} // namespace engine
