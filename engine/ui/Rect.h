// An axis-aligned rectangle: the position of its lower-left corner and its size, in whatever space the
// caller works in (canvas units, screen pixels, bitmap pixels). y grows upward except where a user says
// otherwise (bitmap pixel rects count rows from the top).
#pragma once

#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float left, float bottom, float w, float h) : x(left), y(bottom), width(w), height(h) {}
    static Rect MinMax(const Vector2& lo, const Vector2& hi) {
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }

    // Edges included, so a point on the border of two touching rects hits both.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool Overlaps(const Rect& o) const {
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }
    // The common part; empty (zero size) when they do not overlap.
    Rect Intersect(const Rect& o) const {
        float lx = std::max(x, o.x), ly = std::max(y, o.y);
        float hx = std::min(xMax(), o.xMax()), hy = std::min(yMax(), o.yMax());
        return {lx, ly, std::max(0.0f, hx - lx), std::max(0.0f, hy - ly)};
    }
    // Point at fractions (0..1) of the size from the lower-left corner.
    Vector2 PointAt(const Vector2& fraction) const {
        return {x + width * fraction.x, y + height * fraction.y};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
