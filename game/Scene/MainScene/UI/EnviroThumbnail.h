// A small picture of an environment for the home screen's progress strip, painted from the
// environment's own colours: its sky (top, horizon and bottom colours, with a sun, or a moon and stars
// under a dark sky), a far and a near ring of hills, the ground, and its track running to the horizon
// in perspective, the floor in bands and the border along both sides. Painted on the CPU into a bitmap
// the first time it is drawn (never in a headless run), so it needs no render pass of a scene that is not
// loaded. Edges are smoothed with 2x2 samples per pixel.
#pragma once

#include "engine/core/Math.h"

#include <memory>

namespace engine {
class Bitmap;
struct Sprite;
} // namespace engine

namespace game {

struct Enviro;

class EnviroThumbnail {
public:
    static constexpr int kSize = 160;

    // A square sprite of `enviro`, painted late; it keeps its own copy of the colours.
    static std::shared_ptr<const engine::Sprite> Create(const Enviro& enviro, int size = kSize);
    // Paints the picture into `bitmap` (RGBA, any size).
    static void Paint(engine::Bitmap& bitmap, const Enviro& enviro);
    // The colour of the picture at (u, v) in 0..1, v down from the top.
    static engine::Color ColorAt(const Enviro& enviro, float u, float v);
};

} // namespace game
