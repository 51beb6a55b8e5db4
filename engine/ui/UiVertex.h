// One vertex of interface geometry. Graphics fill these in their rect's local space; the draw list moves
// them to screen pixels. The fragment shader picks its work by `params.x`:
//   kModeColor    flat colour
//   kModeTexture  colour times the main texture at `uv` (0..1, v = 0 at the bitmap's top row)
//   kModeText     signed-distance text from the font atlas at `uv` (in atlas pixels), filled with `color`
//                 and outlined with `color2`; params.y = outline width, params.w = softness, both in
//                 atlas pixels
// Colour and texture modes draw an analytic rounded rectangle when params.y (corner radius) or params.z
// (outline width) or params.w (softness: edge blur) is above zero: `shape` holds the point relative to the
// rectangle's centre (xy) and the rectangle's half size (zw), all in local units; color2 is the outline.
// Colours are straight (not premultiplied) alpha, 0..255.
#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

struct UiVertex {
    static constexpr float kModeColor = 0.0f;
    static constexpr float kModeTexture = 1.0f;
    static constexpr float kModeText = 2.0f;

    Vector2 position{0.0f};
    Vector2 uv{0.0f};
    Vector4 shape{0.0f};
    Vector4 params{0.0f};
    std::array<uint8_t, 4> color{255, 255, 255, 255};
    std::array<uint8_t, 4> color2{0, 0, 0, 0};

    static std::array<uint8_t, 4> Pack(const Color& c) {
        auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
};

} // namespace engine
