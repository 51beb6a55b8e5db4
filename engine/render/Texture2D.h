// A GL texture with symmetric Create / IsValid / Release. Pixels are tightly packed rows, first row at
// the bottom (GL order). Needs a current GL context. A texture that outlives the platform's context (see
// GpuContext) forgets its id instead of calling GL.
#pragma once

#include <cstdint>

namespace engine {

enum class TextureFormat { RGBA8, R8 };

class Texture2D {
public:
    Texture2D() = default;
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;
    Texture2D(Texture2D&& other) noexcept;
    Texture2D& operator=(Texture2D&& other) noexcept;

    // `pixels` may be null for an uninitialised texture (render targets).
    bool Create(int width, int height, TextureFormat format, const uint8_t* pixels, bool linearFilter = true,
                bool mipmaps = false);
    void Update(const uint8_t* pixels);
    bool IsValid() const { return m_id != 0; }
    void Release();

    void Bind(int unit) const;
    unsigned id() const { return m_id; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    TextureFormat format() const { return m_format; }

private:
    unsigned m_id = 0;
    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format = TextureFormat::RGBA8;
    bool m_mipmaps = false;
    uint32_t m_generation = 0;
};

} // namespace engine
