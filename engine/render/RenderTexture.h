// An off-screen colour + depth target a camera can render into (the shop's 3D preview drawn inside the
// interface). Scene code creates and assigns it without a GL context; the renderer makes the GL objects
// the first time a camera draws into it, and again after SetSize. The colour texture object exists from
// construction so materials and the interface can hold it; its id is 0 until the first render.
// Sizes in pixels.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Texture2D;

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    void SetSize(int width, int height);

    // The colour attachment; draw it like any texture.
    const std::shared_ptr<Texture2D>& colorTexture() const { return m_color; }
    // GL name of the colour texture, 0 until the renderer has drawn into it.
    unsigned textureId() const;

    // --- renderer side (needs a current context) ---
    // Creates or re-creates the GL objects when missing or resized. False with a log when incomplete.
    bool EnsureCreated();
    unsigned framebuffer() const { return m_framebuffer; }
    void ReleaseGpu();

private:
    int m_width;
    int m_height;
    std::shared_ptr<Texture2D> m_color;
    unsigned m_framebuffer = 0;
    unsigned m_depth = 0;
    uint32_t m_generation = 0;
    bool m_dirty = true;
    bool m_failed = false;
};

} // namespace engine
