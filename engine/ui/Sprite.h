// A picture cut from a bitmap: the bitmap, the pixel rectangle inside it (from the top-left corner) and
// the 9-slice borders (left, bottom, right, top, in sprite pixels) that Image's sliced mode keeps unscaled.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/Rect.h"

#include <memory>
#include <string>

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Bitmap> texture;
    Rect pixelRect;       // x, y from the top-left corner of the bitmap; y counts rows down
    Vector4 border{0.0f}; // left, bottom, right, top

    Vector2 size() const { return {pixelRect.width, pixelRect.height}; }
    // Texture coordinate of a point given in fractions of the sprite (0,0 lower-left .. 1,1 upper-right).
    Vector2 UvAt(float fx, float fy) const {
        float w = static_cast<float>(texture->width());
        float h = static_cast<float>(texture->height());
        return {(pixelRect.x + fx * pixelRect.width) / w, (pixelRect.y + (1.0f - fy) * pixelRect.height) / h};
    }
};

} // namespace engine
