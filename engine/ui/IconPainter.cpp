/*
 * Evaluates a distance function at pixel centres, turns the distance into coverage and blends the
 * paint into a float buffer, which Pixels converts to bytes. Fills build on each other, so their
 * order decides what is on top. The static functions supply distances, bounds and paints in design
 * units, and m_scale links those to pixels.
 */
#include "engine/ui/IconPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

IconPainter::IconPainter(int pixels)
    : m_pixels(pixels), m_scale(static_cast<float>(pixels) / kDesignSize),
      m_rgba(static_cast<size_t>(pixels) * static_cast<size_t>(pixels), Vector4(0.0f)) {}

void IconPainter::Fill(const Shape& shape, const Rect& bounds, const Color& color) {
    Fill(shape, bounds, [&color](const Vector2&) { return color; });
}

void IconPainter::Fill(const Shape& shape, const Rect& bounds, const Paint& paint) {
    // One extra pixel on each side leaves room for the smoothed edge, and the clamps keep the
    // loops inside the buffer.
    int x0 = std::max(0, static_cast<int>(std::floor(bounds.x * m_scale)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(bounds.y * m_scale)) - 1);
    int x1 = std::min(m_pixels, static_cast<int>(std::ceil(bounds.xMax() * m_scale)) + 1);
    int y1 = std::min(m_pixels, static_cast<int>(std::ceil(bounds.yMax() * m_scale)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vector2 p((static_cast<float>(x) + 0.5f) / m_scale, (static_cast<float>(y) + 0.5f) / m_scale);
            // The distance in pixels sets the coverage: 0.5 on the outline, full from half a pixel
            // inside, none from half a pixel outside.
            float coverage = std::clamp(0.5f - shape(p) * m_scale, 0.0f, 1.0f);
            if (coverage <= 0.0f)
                continue;
            Color c = paint(p);
            float a = c.a * coverage;
            Vector4& dst =
                m_rgba[static_cast<size_t>(y) * static_cast<size_t>(m_pixels) + static_cast<size_t>(x)];
            // Source-over with premultiplied colour, so what lies below is weighted by 1 - a.
            dst = Vector4(c.r * a, c.g * a, c.b * a, a) + dst * (1.0f - a);
        }
    }
}

std::vector<uint8_t> IconPainter::Pixels() const {
    std::vector<uint8_t> out(m_rgba.size() * 4);
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int y = 0; y < m_pixels; ++y) {
        // The buffer's first row is the bottom one, so rows are read in reverse.
        const Vector4* src = &m_rgba[static_cast<size_t>(m_pixels - 1 - y) * static_cast<size_t>(m_pixels)];
        uint8_t* dst = &out[static_cast<size_t>(y) * static_cast<size_t>(m_pixels) * 4];
        for (int x = 0; x < m_pixels; ++x)
            for (int c = 0; c < 4; ++c)
                dst[x * 4 + c] = byte(src[x][c]);
    }
    return out;
}

float IconPainter::Circle(const Vector2& p, const Vector2& center, float radius) {
    return glm::length(p - center) - radius;
}

float IconPainter::Box(const Vector2& p, const Vector2& center, const Vector2& half, float cornerRadius) {
    // The half size shrinks by the corner radius here, and the radius subtracted at the end grows
    // it back with round corners.
    Vector2 q = glm::abs(p - center) - half + Vector2(cornerRadius);
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float IconPainter::Segment(const Vector2& p, const Vector2& a, const Vector2& b, float halfWidth) {
    Vector2 pa = p - a, ba = b - a;
    // Position of the nearest point along a to b; the two must differ, or this divides by zero.
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

float IconPainter::Polygon(const Vector2& p, const std::vector<Vector2>& v) {
    // Exact distance to the closest edge, signed by the even-odd rule.
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        Vector2 e = v[j] - v[i], w = p - v[i];
        Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // True when this edge crosses the horizontal line through p on one given side; each such
        // crossing flips inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

Rect IconPainter::Bounds(const std::vector<Vector2>& points, float margin) {
    Vector2 lo(points[0]), hi(points[0]);
    for (const Vector2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo - Vector2(margin), hi + Vector2(margin));
}

IconPainter::Paint IconPainter::Vertical(const Color& bottom, const Color& top, float y0, float y1) {
    return [=](const Vector2& p) {
        return Color::Lerp(bottom, top, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f));
    };
}

} // namespace engine
