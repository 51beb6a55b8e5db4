/*
 * Lays the characters out from left to right and merges the bars and dots of the whole text into
 * one mesh. Width and Build both take their spacing from Advance, which keeps the text centred:
 * Build starts at minus half the width and moves on by the same steps. A bit mask for each digit
 * selects which of seven placed bars are added.
 */
#include "game/content/SegmentDigits.h"

#include "engine/render/MeshFactory.h"
#include "game/content/MeshCombiner.h"

#include <array>
#include <cstdint>

namespace game {

namespace {

using engine::Vector3;

// Segments a..g of each digit: a top, b top right, c bottom right, d bottom, e bottom left, f top left,
// g middle.
constexpr std::array<uint8_t, 10> kDigitSegments = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
    0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
};

// Advance of a character, in character heights.
float Advance(char c) {
    if (c == '.')
        return 0.32f;
    if (c == 'X' || c == 'x')
        return 0.72f;
    if (c >= '0' && c <= '9')
        return 0.68f;
    // Other characters take no room, so they leave no gap in the text.
    return 0.0f;
}

} // namespace

float SegmentDigits::Width(std::string_view text, float height) {
    // "X1.5" at height 1 gives 0.72 + 0.68 + 0.32 + 0.68 = 2.4, so Build lays it from -1.2 to 1.2.
    float width = 0.0f;
    for (char c : text)
        width += Advance(c) * height;
    return width;
}

std::shared_ptr<engine::Mesh> SegmentDigits::Build(std::string_view text, float height, float tolerance) {
    MeshCombiner combined("SegmentDigits", tolerance);
    const float h = height;
    const float w = 0.5f * h;      // digit width
    const float t = 0.16f * h;     // bar thickness
    const float depth = 0.12f * h; // extrusion
    auto horizontal = engine::MeshFactory::RoundedBox({w, t, depth}, t * 0.45f, 2);
    auto vertical = engine::MeshFactory::RoundedBox({t, h * 0.5f, depth}, t * 0.45f, 2);
    auto dot = engine::MeshFactory::Sphere(t * 0.8f, 12, 8);
    float x = -Width(text, height) * 0.5f;
    for (char c : text) {
        const float advance = Advance(c) * h;
        const float cx = x + advance * 0.5f;
        if (c >= '0' && c <= '9') {
            // '2' has the mask 0b1011011, bits 0, 1, 3, 4 and 6, which draws a, b, d, e and g.
            const uint8_t segments = kDigitSegments[static_cast<size_t>(c - '0')];
            // Puts the outer edge of the side bars at half the digit's width: 0.17h + 0.08h =
            // 0.25h.
            const float half = (w - t) * 0.5f;
            // The order must match the mask's bits, a to g.
            const Vector3 places[7] = {{cx, h * 0.5f - t * 0.5f, 0},
                                       {cx + half, h * 0.25f, 0},
                                       {cx + half, -h * 0.25f, 0},
                                       {cx, -h * 0.5f + t * 0.5f, 0},
                                       {cx - half, -h * 0.25f, 0},
                                       {cx - half, h * 0.25f, 0},
                                       {cx, 0, 0}};
            for (int s = 0; s < 7; ++s) {
                if (!(segments & (1u << s)))
                    continue;
                // Bits 0, 3 and 6 are the lying bars. Upright ones shrink to 0.46h, which leaves a
                // 0.04h gap between the upper and lower bar.
                const bool flat = s == 0 || s == 3 || s == 6;
                combined.Add(flat ? *horizontal : *vertical, 0, places[s], {},
                             Vector3(1.0f, flat ? 1.0f : 0.92f, 1.0f));
            }
        } else if (c == 'X' || c == 'x') {
            // Two crossed bars, a little shorter than a digit.
            for (float angle : {38.0f, -38.0f})
                combined.Add(*vertical, 0, {cx, -h * 0.05f, 0}, {0, 0, angle}, Vector3(1.0f, 1.45f, 1.0f));
        } else if (c == '.') {
            // Raised by its own radius, so the dot rests on the digits' bottom line.
            combined.Add(*dot, 0, {cx, -h * 0.5f + t * 0.8f, 0});
        }
        x += advance;
    }
    return combined.Build();
}

} // namespace game
