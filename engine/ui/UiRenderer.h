// Draws canvases with OpenGL ES 3.0 over whatever is in the framebuffer (the 3D pass): flat colour,
// sprites, analytic rounded rectangles (corners, outline, soft edges) and outlined signed-distance text.
// Geometry comes from UiDrawList, one draw call per batch, masks as scissor rects. Each batch draws with
// the least shader that covers it (flat, sprite, shape or text variant of one source), built the first
// time a batch needs it: a software rasteriser pays for every instruction on every pixel.
//
// GL objects are created on the first Render and belong to the context current then; Release (or the
// destructor) must run with that context current. Bitmaps (icon atlas, font atlases) are uploaded when
// first drawn and again when their revision changes; external texture ids are used as they are.
//
// Canvases are laid out in screen pixels (Canvas::ScreenSize, the Input's window size); the framebuffer
// may be larger (high-density displays): the picture is scaled to fill it.
#pragma once

#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class Runtime;

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws `canvases` in order into the current framebuffer of the given size. Needs a current context.
    void Render(const std::vector<Canvas*>& canvases, int framebufferWidth, int framebufferHeight);
    // Draws every canvas (Canvas::SortedCanvases) into the current SDL GL window's drawable; does nothing
    // without a current GL context (headless runs).
    void Render();
    // Registers Render() as a render hook of `runtime` (call after the 3D pass is registered). The
    // renderer must outlive the hook.
    void AddRenderHook(Runtime& runtime);
    void Release();

    int lastDrawCalls() const { return m_lastDrawCalls; }
    const UiDrawList& drawList() const { return m_drawList; }

private:
    enum class Variant { Flat, Sprite, Shape, Text, Count };

    bool EnsureGl();
    // The program for a batch's shading, built on first use; null when it does not build.
    const ShaderProgram* ProgramFor(uint8_t shading);
    unsigned TextureFor(const UiTextureRef& ref);

    ShaderProgram m_programs[static_cast<int>(Variant::Count)];
    bool m_programFailed[static_cast<int>(Variant::Count)] = {};
    unsigned m_vao = 0;
    unsigned m_vertexBuffer = 0;
    unsigned m_indexBuffer = 0;
    bool m_glFailed = false;
    Texture2D m_white;
    struct CachedTexture {
        Texture2D texture;
        uint64_t revision = 0;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<uint64_t, CachedTexture> m_textures;
    uint64_t m_frame = 0;
    UiDrawList m_drawList;
    int m_lastDrawCalls = 0;
};

} // namespace engine
