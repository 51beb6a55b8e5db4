#include "app/AppIcon.h"

#include "engine/ui/IconPainter.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace app {

namespace {

using V = engine::Vector2;
using P = engine::IconPainter;
using engine::Color;

const Color kInk = Color::FromHex(0x241C40);
constexpr float kOutline = 9.0f;

void Outlined(P& g, const P::Shape& shape, const P::Paint& paint) {
    g.Fill([&](const V& p) { return shape(p) - kOutline; }, P::Everything(), kInk);
    g.Fill(shape, P::Everything(), paint);
}

// Signed distance to a capsule from `a` to `b` whose half width goes from `ra` at `a` to `rb` at `b`.
float Taper(const V& p, const V& a, const V& b, float ra, float rb) {
    const V ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - (ra + (rb - ra) * t);
}

void Paint(P& g) {
    // The tile: a rounded square with a soft vertical sky.
    g.Fill(
        [](const V& p) {
            return P::Box(p, {128, 128}, {118, 118}, 52);
        },
        P::Everything(), P::Vertical(Color::FromHex(0x3E8FE8), Color::FromHex(0x9ADCFF), 10, 246));
    g.Fill(
        [](const V& p) {
            return P::Box(p, {128, 214}, {92, 22}, 22);
        },
        P::Everything(), Color(1.0f, 1.0f, 1.0f, 0.12f));

    // The brush, laid on a diagonal: handle bottom left, head top right with its bristles on top.
    const V handleStart{44, 58};
    const V neck{150, 138};
    const V headEnd{206, 180};
    auto handle = [&](const V& p) { return Taper(p, handleStart, neck, 17.0f, 11.0f); };
    auto head = [&](const V& p) { return Taper(p, neck, headEnd, 12.0f, 15.0f); };
    Outlined(
        g, [&](const V& p) { return std::min(handle(p), head(p)); },
        P::Vertical(Color::FromHex(0xE0488C), Color::FromHex(0xFF9FCB), 40, 190));
    // A light stripe along the handle.
    g.Fill(
        [](const V& p) {
            return P::Segment(p, {58, 74}, {128, 127}, 4.5f);
        },
        P::Everything(), Color(1.0f, 1.0f, 1.0f, 0.45f));

    // Bristles: a white block standing on the head, perpendicular to it.
    const V along = glm::normalize(headEnd - neck);
    const V normal{-along.y, along.x};
    const V base = neck + along * 8.0f;
    const V tip = headEnd - along * 4.0f;
    const std::vector<V> bristles = {base + normal * 8.0f, tip + normal * 8.0f, tip + normal * 44.0f,
                                     base + normal * 44.0f};
    Outlined(
        g, [&](const V& p) { return P::Polygon(p, bristles) - 5.0f; },
        P::Vertical(Color::FromHex(0xD6F4FF), Color(1.0f, 1.0f, 1.0f, 1.0f), 140, 240));
    for (int i = 1; i < 4; ++i) {
        const float t = static_cast<float>(i) / 4.0f;
        const V a = base + (tip - base) * t + normal * 14.0f;
        g.Fill([&](const V& p) { return P::Segment(p, a, a + normal * 26.0f, 2.0f); }, P::Everything(),
               Color::FromHex(0x9CCDE8));
    }

    // Toothpaste: a plump swirl on the bristles, white with a cyan stripe.
    const V blob = base + (tip - base) * 0.45f + normal * 70.0f;
    auto paste = [&](const V& p) {
        return std::min({P::Circle(p, blob + V(-16, -4), 17.0f), P::Circle(p, blob + V(14, -2), 16.0f),
                         P::Circle(p, blob + V(0, 14), 14.0f)});
    };
    Outlined(g, paste,
             P::Vertical(Color::FromHex(0xDDF6FF), Color(1.0f, 1.0f, 1.0f, 1.0f), blob.y - 24, blob.y + 30));
    g.Fill([&](const V& p) { return P::Segment(p, blob + V(-20, -6), blob + V(12, 2), 4.0f); },
           P::Everything(), Color::FromHex(0x4FD6F7));

    // A sparkle in the free corner.
    auto sparkle = [](const V& p, const V& c, float r) {
        return std::min(P::Box(p, c, {r, r * 0.22f}, r * 0.2f), P::Box(p, c, {r * 0.22f, r}, r * 0.2f));
    };
    g.Fill([&](const V& p) { return sparkle(p, {70, 190}, 24.0f); }, P::Everything(), Color(1, 1, 1, 0.95f));
    g.Fill([&](const V& p) { return sparkle(p, {200, 70}, 14.0f); }, P::Everything(), Color(1, 1, 1, 0.8f));
}

} // namespace

std::vector<uint8_t> AppIcon::Draw(int pixels) {
    P painter(std::max(pixels, 1));
    Paint(painter);
    std::vector<uint8_t> rgba = painter.Pixels();
    // The painter works premultiplied; icons and PNGs want straight alpha.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const int a = rgba[i + 3];
        if (a == 0 || a == 255)
            continue;
        for (size_t c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<uint8_t>(std::min(255, (rgba[i + c] * 255 + a / 2) / a));
    }
    return rgba;
}

bool AppIcon::WritePng(const std::string& path, int pixels, std::string& error) {
    const std::vector<uint8_t> rgba = Draw(pixels);
    if (!stbi_write_png(path.c_str(), pixels, pixels, 4, rgba.data(), pixels * 4)) {
        error = "cannot write the icon '" + path + "'";
        return false;
    }
    return true;
}

} // namespace app
