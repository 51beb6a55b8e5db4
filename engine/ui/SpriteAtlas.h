// Sprites packed into one shared RGBA bitmap, so the renderer draws them all with a single texture.
// Add copies the pixels in (straight alpha in, premultiplied stored); the bitmap grows downward when full.
// Sprites keep the bitmap alive; their pixel rects stay valid when it grows.
#pragma once

#include "engine/ui/ShelfPacker.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class SpriteAtlas {
public:
    SpriteAtlas(int width, int height, int padding = 4);

    // `rgba`: w * h straight-alpha RGBA pixels, rows top to bottom. `premultiplied` says the caller has
    // already multiplied colour by alpha.
    std::shared_ptr<const Sprite> Add(std::string name, int w, int h, const uint8_t* rgba,
                                      const Vector4& border = Vector4(0.0f), bool premultiplied = false);
    // Packs a w x h sprite and leaves its pixels transparent; Blit fills them later (deferred pictures).
    std::shared_ptr<const Sprite> Reserve(std::string name, int w, int h,
                                          const Vector4& border = Vector4(0.0f));
    // Writes `rgba` (sprite-sized, rows top to bottom) into the sprite's place in the atlas.
    void Blit(const Sprite& sprite, const uint8_t* rgba, bool premultiplied = false);
    std::shared_ptr<const Sprite> Find(std::string_view name) const;
    const std::shared_ptr<Bitmap>& bitmap() const { return m_bitmap; }

private:
    std::shared_ptr<Bitmap> m_bitmap;
    ShelfPacker m_packer;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> m_sprites;
};

} // namespace engine
