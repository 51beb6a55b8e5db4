#include "game/Scene/MainScene/UI/EnviroThumbnail.h"

#include "engine/ui/Bitmap.h"
#include "engine/ui/Sprite.h"
#include "game/core/Enviro.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {

using engine::Color;

namespace {

constexpr float kHorizon = 0.5f;
// The track's half-width at the bottom edge and at the horizon, and its border's share of a half-width.
constexpr float kTrackBottom = 0.42f;
constexpr float kTrackFar = 0.03f;
constexpr float kBorderShare = 0.16f;
constexpr float kBands = 5.0f;

Color Mix(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

Color Shade(const Color& c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), 1.0f};
}

float Luminance(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

bool InDisc(float u, float v, float cu, float cv, float radius) {
    return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= radius * radius;
}

// Height above the horizon (in picture units) of a ring of hills at `u`.
float HillHeight(float u, float scale, float phase) {
    return scale * (0.55f + 0.3f * std::sin(u * 9.0f + phase) + 0.15f * std::sin(u * 23.0f + phase * 2.0f));
}

uint8_t Byte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Color EnviroThumbnail::ColorAt(const Enviro& enviro, float u, float v) {
    const auto& sky = enviro.skyBox.skyColors;
    const bool dark = Luminance(sky[0]) < 0.3f;
    if (v < kHorizon) {
        // The sky, top to horizon, and the bottom colour as a glow just over the horizon.
        const float t = v / kHorizon;
        Color c = t < 0.8f ? Mix(sky[0], sky[1], t / 0.8f) : Mix(sky[1], sky[2], (t - 0.8f) / 0.2f);
        if (dark) {
            // A moon and a few stars.
            if (InDisc(u, v, 0.74f, 0.16f, 0.075f) && !InDisc(u, v, 0.71f, 0.14f, 0.065f))
                c = Mix(sky[2], Color(1.0f, 1.0f, 0.9f, 1.0f), 0.8f);
            static constexpr float kStars[][2] = {{0.15f, 0.1f}, {0.33f, 0.22f}, {0.5f, 0.07f},
                                                  {0.6f, 0.3f},  {0.88f, 0.33f}, {0.24f, 0.36f}};
            for (const auto& star : kStars)
                if (InDisc(u, v, star[0], star[1], 0.014f))
                    c = Color(1.0f, 1.0f, 1.0f, 1.0f);
        } else if (InDisc(u, v, 0.76f, 0.17f, 0.085f)) {
            c = Mix(Color(1.0f, 0.97f, 0.75f, 1.0f), sky[2], 0.2f);
        } else if (InDisc(u, v, 0.76f, 0.17f, 0.12f)) {
            c = Mix(c, Color(1.0f, 1.0f, 0.9f, 1.0f), 0.35f);
        }
        // Far hills, paler, then near hills in the track's border colour.
        const float height = kHorizon - v;
        if (height < HillHeight(u, 0.13f, 1.7f))
            c = Mix(enviro.groundBorderColor, sky[1], 0.4f);
        if (height < HillHeight(u, 0.07f, 4.1f))
            c = Shade(enviro.groundBorderColor, 0.92f);
        return c;
    }

    // Below the horizon: the ground, and the track narrowing toward the horizon.
    const float depth = (v - kHorizon) / (1.0f - kHorizon); // 0 at the horizon, 1 at the bottom edge
    const float half = kTrackFar + (kTrackBottom - kTrackFar) * depth;
    const float side = std::abs(u - 0.5f);
    const Color ground = Shade(Mix(enviro.groundColor, enviro.groundBorderColor, 0.35f), 0.9f);
    if (side > half)
        return Mix(ground, sky[1], 0.2f * (1.0f - depth));
    if (side > half * (1.0f - kBorderShare))
        return enviro.groundBorderColor;
    // Bands of the floor, evenly spaced along the track: 1 / depth grows with the distance.
    const float distance = 1.0f / std::max(depth, 0.02f);
    const bool light = static_cast<int>(std::floor(distance * kBands * 0.5f)) % 2 == 0;
    const Color floor = light ? enviro.groundColor : Shade(enviro.groundColor, 0.88f);
    return Mix(floor, sky[1], 0.15f * (1.0f - depth));
}

void EnviroThumbnail::Paint(engine::Bitmap& bitmap, const Enviro& enviro) {
    const int width = bitmap.width();
    const int height = bitmap.height();
    if (width <= 0 || height <= 0 || bitmap.format() != engine::Bitmap::Format::Rgba8)
        return;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bitmap.Row(y);
        for (int x = 0; x < width; ++x) {
            Color sum(0.0f, 0.0f, 0.0f, 0.0f);
            for (int sample = 0; sample < 4; ++sample) {
                const float u = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(sample % 2)) /
                                static_cast<float>(width);
                const float v = (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(sample / 2)) /
                                static_cast<float>(height);
                const Color c = ColorAt(enviro, u, v);
                sum.r += c.r * 0.25f;
                sum.g += c.g * 0.25f;
                sum.b += c.b * 0.25f;
            }
            uint8_t* pixel = row + static_cast<std::size_t>(x) * 4u;
            pixel[0] = Byte(sum.r);
            pixel[1] = Byte(sum.g);
            pixel[2] = Byte(sum.b);
            pixel[3] = 255; // opaque, so premultiplied and straight agree
        }
    }
    bitmap.MarkChanged();
}

std::shared_ptr<const engine::Sprite> EnviroThumbnail::Create(const Enviro& enviro, int size) {
    size = std::max(size, 1);
    auto bitmap = std::make_shared<engine::Bitmap>(size, size, engine::Bitmap::Format::Rgba8);
    bitmap->mipmaps = true;
    bitmap->SetPainter([copy = enviro](engine::Bitmap& target) { Paint(target, copy); });
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "thumbnail_" + enviro.name;
    sprite->texture = std::move(bitmap);
    sprite->pixelRect = {0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)};
    return sprite;
}

} // namespace game
