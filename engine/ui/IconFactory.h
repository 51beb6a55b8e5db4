// The game's icons, drawn from shapes on the CPU (no image files): gem (a cyan cut diamond), star,
// padlock, video (a play triangle in a rounded rect), chest, trophy, gear, arrows, check, cross, coin and
// a plain white circle (badges). Chunky shapes with a dark outline and soft vertical shading, in the
// interface's style.
//
// Get returns a sprite from one shared atlas (kIconPixels square each, premultiplied), drawn on first
// use and kept for the life of the process, so every icon draws with one texture. Draw paints a single
// icon at any pixel size, for callers that want their own bitmap.
#pragma once

#include "engine/ui/Icon.h"
#include "engine/ui/SpriteAtlas.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class IconFactory {
public:
    static constexpr int kIconPixels = 256;

    static std::shared_ptr<const Sprite> Get(Icon icon);
    static const SpriteAtlas& Atlas();
    static std::string_view Name(Icon icon);
    // Premultiplied RGBA, `pixels` square, rows top to bottom.
    static std::vector<uint8_t> Draw(Icon icon, int pixels);
};

} // namespace engine
