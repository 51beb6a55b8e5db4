// Draws anti-aliased shapes into a square RGBA picture on the CPU. Each shape is a signed distance
// function (distance from a point to the outline, negative inside), evaluated at every pixel centre inside
// the shape's bounds and composited over what is already there, so edges are smooth at any size.
//
// Coordinates are design units: the picture spans 0..kDesignSize on both axes whatever its pixel size,
// origin at the lower-left corner, y up. Pixels() are premultiplied RGBA, rows top to bottom.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class IconPainter {
public:
    static constexpr float kDesignSize = 256.0f;
    using Shape = std::function<float(const Vector2&)>;
    using Paint = std::function<Color(const Vector2&)>;

    explicit IconPainter(int pixels);

    void Fill(const Shape& shape, const Rect& bounds, const Color& color);
    void Fill(const Shape& shape, const Rect& bounds, const Paint& paint);
    int pixels() const { return m_pixels; }
    std::vector<uint8_t> Pixels() const;

    // Distance functions, design units.
    static float Circle(const Vector2& p, const Vector2& center, float radius);
    static float Box(const Vector2& p, const Vector2& center, const Vector2& half, float cornerRadius);
    static float Segment(const Vector2& p, const Vector2& a, const Vector2& b, float halfWidth);
    static float Polygon(const Vector2& p, const std::vector<Vector2>& points);
    static Rect Bounds(const std::vector<Vector2>& points, float margin);
    static Rect Everything() { return {0.0f, 0.0f, kDesignSize, kDesignSize}; }
    // A paint that blends from `bottom` at y0 to `top` at y1.
    static Paint Vertical(const Color& bottom, const Color& top, float y0, float y1);

private:
    int m_pixels;
    float m_scale;               // pixels per design unit
    std::vector<Vector4> m_rgba; // premultiplied, rows bottom to top
};

} // namespace engine
