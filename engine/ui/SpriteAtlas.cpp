/*
 * Packs pictures into one RGBA bitmap and hands out sprites that point at their rectangles in it.
 * Add checks the pixels, has Reserve find a place and then Blit copy the data; a caller may also
 * call Reserve early and Blit later. The packer's height must match the bitmap's, so both change
 * together when the atlas grows.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/core/Log.h"

#include <cstring>

namespace engine {

SpriteAtlas::SpriteAtlas(int width, int height, int padding)
    : m_bitmap(std::make_shared<Bitmap>(width, height, Bitmap::Format::Rgba8)),
      m_packer(width, height, padding) {
    m_bitmap->mipmaps = true;
}

std::shared_ptr<const Sprite> SpriteAtlas::Add(std::string name, int w, int h, const uint8_t* rgba,
                                               const Vector4& border, bool premultiplied) {
    if (!rgba) {
        Log::Error("SpriteAtlas: sprite '{}' has no pixels ({}x{})", name, w, h);
        return nullptr;
    }
    std::shared_ptr<const Sprite> sprite = Reserve(std::move(name), w, h, border);
    if (sprite)
        Blit(*sprite, rgba, premultiplied);
    return sprite;
}

std::shared_ptr<const Sprite> SpriteAtlas::Reserve(std::string name, int w, int h, const Vector4& border) {
    if (w <= 0 || h <= 0) {
        Log::Error("SpriteAtlas: sprite '{}' has no pixels ({}x{})", name, w, h);
        return nullptr;
    }
    auto spot = m_packer.Pack(w, h);
    while (!spot) {
        if (w > m_bitmap->width()) {
            Log::Error("SpriteAtlas: sprite '{}' ({} px wide) is wider than the atlas ({} px)", name, w,
                       m_bitmap->width());
            return nullptr;
        }
        // Only the height grows, so the pixel rectangles already handed out keep their meaning.
        // Texture coordinates do change, since Sprite::UvAt divides by the current height.
        m_bitmap->Resize(m_bitmap->width(), m_bitmap->height() * 2);
        m_packer.SetHeight(m_bitmap->height());
        spot = m_packer.Pack(w, h);
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = m_bitmap;
    sprite->pixelRect = Rect(static_cast<float>(spot->x), static_cast<float>(spot->y), static_cast<float>(w),
                             static_cast<float>(h));
    sprite->border = border;
    // A repeated name replaces the map entry only: holders of the earlier sprite keep it, and its
    // area in the packer stays taken.
    m_sprites[std::move(name)] = sprite;
    return sprite;
}

// The rectangle indexes this atlas's own bitmap, so the sprite must come from this atlas, and
// `rgba` must hold w * h * 4 bytes.
void SpriteAtlas::Blit(const Sprite& sprite, const uint8_t* rgba, bool premultiplied) {
    const int x0 = static_cast<int>(sprite.pixelRect.x);
    const int y0 = static_cast<int>(sprite.pixelRect.y);
    const int w = static_cast<int>(sprite.pixelRect.width);
    const int h = static_cast<int>(sprite.pixelRect.height);
    for (int y = 0; y < h; ++y) {
        uint8_t* dst = m_bitmap->Row(y0 + y) + x0 * 4;
        const uint8_t* src = rgba + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        if (premultiplied) {
            std::memcpy(dst, src, static_cast<size_t>(w) * 4);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            // Adding 127 before the division rounds to nearest: colour 200 at alpha 128 gives
            // 25727 / 255 = 100, and alpha 255 leaves a colour unchanged.
            unsigned a = src[x * 4 + 3];
            for (int c = 0; c < 3; ++c)
                dst[x * 4 + c] = static_cast<uint8_t>((src[x * 4 + c] * a + 127) / 255);
            dst[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    m_bitmap->MarkChanged();
}

std::shared_ptr<const Sprite> SpriteAtlas::Find(std::string_view name) const {
    auto it = m_sprites.find(std::string(name));
    return it == m_sprites.end() ? nullptr : it->second;
}

} // namespace engine
