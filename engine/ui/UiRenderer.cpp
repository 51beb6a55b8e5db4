/*
 * Draws a frame of UI by rebuilding the draw list, uploading its vertices and indices, and issuing
 * one indexed draw per batch. The Render without arguments finds the framebuffer size and passes
 * the sorted canvases to the other one, which does the work. EnsureGl, ProgramFor and TextureFor
 * create vertex objects, shader variants and textures when first needed and reuse them later. The
 * frame counter links TextureFor, which stamps each bitmap texture it hands out, to the sweep at
 * the end of Render, which drops the idle ones.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/GlFunctions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"

#include <SDL.h>
#include <cstddef>
#include <string>

namespace engine {

namespace {

// Textures not drawn for this many frames are dropped (their bitmap may be gone).
constexpr uint64_t kTextureIdleFrames = 600;

// Maps layout pixels with the origin at the lower left to clip space: x = 480 on a 1920 wide
// screen gives 480 / 1920 * 2 - 1 = -0.5. The locations must match the attribute setup in
// EnsureGl. Flat outputs take their value from one vertex of the triangle, so all three should
// carry the same params and second colour.
const char* const kVertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_shape;
layout(location = 3) in vec4 a_params;
layout(location = 4) in vec4 a_color;
layout(location = 5) in vec4 a_color2;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_shape;
flat out vec4 v_params;
out vec4 v_color;
flat out vec4 v_color2;
void main() {
    v_uv = a_uv;
    v_shape = a_shape;
    v_params = a_params;
    v_color = a_color;
    v_color2 = a_color2;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One source for every variant: UI_TEXT for glyphs; otherwise UI_SHAPE for rounded rectangles and
// UI_TEXTURE for sprites, neither for flat colour.
const char* const kFragmentShader = R"(
in vec2 v_uv;
in vec4 v_shape;
flat in vec4 v_params;
in vec4 v_color;
flat in vec4 v_color2;
uniform sampler2D u_main;
uniform sampler2D u_font;
uniform vec2 u_fontAtlasSize;
uniform float u_sdfPad;
out vec4 o_color;

float RoundBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + vec2(radius);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    vec4 fill = vec4(v_color.rgb * v_color.a, v_color.a);
#ifdef UI_TEXT
    // Distance in atlas pixels, positive inside the glyph.
    vec4 line = vec4(v_color2.rgb * v_color2.a, v_color2.a);
    float s = texture(u_font, v_uv / u_fontAtlasSize).r;
    float d = (s * 255.0 - 128.0) / 128.0 * u_sdfPad;
    float px = max(length(fwidth(v_uv)) * 0.7071, 1e-4);
    float outlineWidth = v_params.y;
    float soft = v_params.w;
    float inner, outer;
    if (soft > 0.0) {
        inner = smoothstep(-soft, soft, d);
        outer = smoothstep(-soft, soft, d + outlineWidth);
    } else {
        inner = clamp(d / px + 0.5, 0.0, 1.0);
        outer = clamp((d + outlineWidth) / px + 0.5, 0.0, 1.0);
    }
    if (outlineWidth <= 0.0)
        outer = 0.0;
    vec4 body = fill * inner;
    o_color = body + line * outer * (1.0 - body.a);
#else
    vec4 c = fill;
#ifdef UI_TEXTURE
    if (v_params.x > 0.5)
        c *= texture(u_main, v_uv);
#endif
#ifdef UI_SHAPE
    vec4 line = vec4(v_color2.rgb * v_color2.a, v_color2.a);
    float radius = v_params.y;
    float outlineWidth = v_params.z;
    float soft = v_params.w;
    if (radius > 0.0 || outlineWidth > 0.0 || soft > 0.0) {
        float d = RoundBox(v_shape.xy, v_shape.zw, radius);
        float px = max(length(fwidth(v_shape.xy)) * 0.7071, 1e-4);
        float cover = soft > 0.0 ? 1.0 - smoothstep(-soft, soft, d) : clamp(0.5 - d / px, 0.0, 1.0);
        if (outlineWidth > 0.0) {
            float inside = clamp(0.5 - (d + outlineWidth) / px, 0.0, 1.0);
            c = c * inside + line * (1.0 - inside);
        }
        c *= cover;
    }
#endif
    o_color = c;
#endif
}
)";

} // namespace

UiRenderer::~UiRenderer() {
    Release();
}

// Can be called repeatedly: the names are zeroed after deletion, and a zero m_vao makes EnsureGl
// create the objects again on the next Render.
void UiRenderer::Release() {
    if (m_vao || m_vertexBuffer || m_indexBuffer) {
        if (SDL_GL_GetCurrentContext()) {
            glDeleteVertexArrays(1, &m_vao);
            glDeleteBuffers(1, &m_vertexBuffer);
            glDeleteBuffers(1, &m_indexBuffer);
        }
        m_vao = m_vertexBuffer = m_indexBuffer = 0;
    }
    if (SDL_GL_GetCurrentContext()) {
        for (ShaderProgram& program : m_programs)
            program.Release();
        m_white.Release();
        m_textures.clear();
    }
}

void UiRenderer::AddRenderHook(Runtime& runtime) {
    runtime.AddRenderHook([this] { Render(); });
}

// Picks the variant by precedence: text, then shape, then sprite. The shape variant is compiled
// with texturing as well, so a batch with both bits (2 | 4 = 6) still shows its sprite.
const ShaderProgram* UiRenderer::ProgramFor(uint8_t shading) {
    Variant variant = Variant::Flat;
    if (shading & UiDrawList::kShadingText)
        variant = Variant::Text;
    else if (shading & UiDrawList::kShadingShape)
        variant = Variant::Shape;
    else if (shading & UiDrawList::kShadingTexture)
        variant = Variant::Sprite;
    // Also indexes kDefines and kNames, so both tables must keep the order of the Variant enum.
    const int index = static_cast<int>(variant);
    ShaderProgram& program = m_programs[index];
    // A variant that failed once is not compiled again, which would otherwise repeat the work and
    // the log message every frame.
    if (program.IsValid() || m_programFailed[index])
        return program.IsValid() ? &program : nullptr;
    static const char* const kDefines[] = {"", "#define UI_TEXTURE\n",
                                           "#define UI_SHAPE\n#define UI_TEXTURE\n", "#define UI_TEXT\n"};
    static const char* const kNames[] = {"ui flat", "ui sprite", "ui shape", "ui text"};
    if (!program.Create(kNames[index], kVertexShader, std::string(kDefines[index]) + kFragmentShader)) {
        Log::Error("UiRenderer: the {} shader does not build; what it draws will be missing", kNames[index]);
        m_programFailed[index] = true;
        return nullptr;
    }
    // Uniform values stay with their program, so these are set once after building. The sampler
    // numbers are the texture units that Render binds: 0 for sprites, 1 for fonts.
    program.Use();
    program.SetInt("u_main", 0);
    program.SetInt("u_font", 1);
    // Scales a distance sample to atlas pixels in the text variant: a stored 128 is the glyph's
    // edge, 192 lies half the padding inside it.
    program.SetFloat("u_sdfPad", static_cast<float>(Font::kSdfPadding));
    return &program;
}

// A nonzero m_vao marks the setup as done, so later frames return at once.
bool UiRenderer::EnsureGl() {
    if (m_vao)
        return true;
    if (m_glFailed)
        return false;
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    // Bound first because the vertex array records the attribute pointers and the index buffer
    // binding that follow.
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    const GLsizei stride = sizeof(UiVertex);
    // With a buffer bound to GL_ARRAY_BUFFER, GL reads the pointer argument as a byte offset into
    // it.
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, shape)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, params)));
    glEnableVertexAttribArray(4);
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color2)));
    glBindVertexArray(0);
    // Stands in where a texture reference is empty: multiplying by white leaves the fill colour
    // unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    m_white.Create(1, 1, TextureFormat::RGBA8, white, false);
    return true;
}

// An external id wins over a bitmap, and a reference with neither gets the white pixel.
unsigned UiRenderer::TextureFor(const UiTextureRef& ref) {
    if (ref.externalId)
        return ref.externalId;
    if (!ref.bitmap)
        return m_white.id();
    const Bitmap& bitmap = *ref.bitmap;
    // The first use of a bitmap adds an entry here; the checks below then do the upload.
    CachedTexture& cached = m_textures[bitmap.id()];
    cached.lastUsed = m_frame;
    TextureFormat format =
        bitmap.format() == Bitmap::Format::Rgba8 ? TextureFormat::RGBA8 : TextureFormat::R8;
    // A new size needs new storage, while a new revision at the same size only replaces the
    // pixels. Both paths store the revision, so an unchanged bitmap is not uploaded again.
    if (!cached.texture.IsValid() || cached.texture.width() != bitmap.width() ||
        cached.texture.height() != bitmap.height()) {
        cached.texture.Create(bitmap.width(), bitmap.height(), format, bitmap.data(), true, bitmap.mipmaps);
        cached.revision = bitmap.revision();
    } else if (cached.revision != bitmap.revision()) {
        cached.texture.Update(bitmap.data());
        cached.revision = bitmap.revision();
    }
    return cached.texture.id();
}

void UiRenderer::Render() {
    if (!SDL_GL_GetCurrentContext())
        return;
    int width = 0, height = 0;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow())
        SDL_GL_GetDrawableSize(window, &width, &height);
    // Without a usable drawable size the layout size stands in, which makes the scale to the
    // framebuffer about 1.
    if (width <= 0 || height <= 0) {
        Vector2 screen = Canvas::ScreenSize();
        width = static_cast<int>(screen.x);
        height = static_cast<int>(screen.y);
    }
    Render(Canvas::SortedCanvases(), width, height);
}

void UiRenderer::Render(const std::vector<Canvas*>& canvases, int framebufferWidth, int framebufferHeight) {
    m_lastDrawCalls = 0;
    // Advanced before any texture is looked up, so textures drawn now carry this frame's number
    // and survive the sweep below.
    ++m_frame;
    m_drawList.Clear();
    m_drawList.Build(canvases);
    if (m_drawList.indices().empty() || framebufferWidth <= 0 || framebufferHeight <= 0)
        return;
    if (!EnsureGl())
        return;

    // Only the scissor rects need this scale: vertices are divided by the layout size in the
    // shader and the viewport stretches them. A 1280 wide layout on a 2560 wide framebuffer gives
    // 2.
    Vector2 layout = Canvas::ScreenSize();
    Vector2 toFramebuffer(static_cast<float>(framebufferWidth) / layout.x,
                          static_cast<float>(framebufferHeight) / layout.y);

    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // Both buffers are replaced whole each frame, as GL_STREAM_DRAW suggests, so nothing from the
    // last frame has to be kept in step.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_drawList.vertices().size() * sizeof(UiVertex)),
                 m_drawList.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m_drawList.indices().size() * sizeof(uint32_t)),
                 m_drawList.indices().data(), GL_STREAM_DRAW);

    glViewport(0, 0, framebufferWidth, framebufferHeight);
    // Draw order alone decides what covers what, so depth must neither reject UI pixels nor be
    // changed by them. Culling is off because a mirrored transform flips the winding.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The shader's output is already multiplied by alpha, hence GL_ONE for the source. White at
    // alpha 0.5 over black gives 0.5 + 0 * 0.5 = 0.5; multiplying by alpha again would give 0.25.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const ShaderProgram* bound = nullptr;
    for (const UiDrawList::Batch& batch : m_drawList.batches()) {
        if (batch.indexCount == 0)
            continue;
        const ShaderProgram* program = ProgramFor(batch.shading);
        if (!program)
            continue;
        // u_screen belongs to each program, so it is set on every switch, while consecutive
        // batches with one program skip both calls.
        if (program != bound) {
            program->Use();
            program->SetVector2("u_screen", layout);
            bound = program;
        }
        if (batch.clipped) {
            if (batch.clip.IsEmpty())
                continue;
            glEnable(GL_SCISSOR_TEST);
            // Rounds the edges rather than the size, so clips that share an edge meet on the same
            // pixel. At scale 1.5, x = 11 and xMax = 21 become 17 and 32, a width of 15.
            int x0 = static_cast<int>(batch.clip.x * toFramebuffer.x + 0.5f);
            int y0 = static_cast<int>(batch.clip.y * toFramebuffer.y + 0.5f);
            int x1 = static_cast<int>(batch.clip.xMax() * toFramebuffer.x + 0.5f);
            int y1 = static_cast<int>(batch.clip.yMax() * toFramebuffer.y + 0.5f);
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            // The previous batch may have left its scissor on, which would cut this one.
            glDisable(GL_SCISSOR_TEST);
        }
        if (batch.shading & UiDrawList::kShadingText) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, TextureFor(batch.fontTexture));
            // Glyph uvs are in atlas pixels and the shader divides by this size. For a font
            // texture without a bitmap, 1 leaves the uvs as they are.
            Vector2 fontSize(1.0f);
            if (batch.fontTexture.bitmap)
                fontSize = {static_cast<float>(batch.fontTexture.bitmap->width()),
                            static_cast<float>(batch.fontTexture.bitmap->height())};
            program->SetVector2("u_fontAtlasSize", fontSize);
        } else if (batch.shading & UiDrawList::kShadingTexture) {
            // In a shape batch without the texture bit no vertex has params.x above 0.5, so the
            // shader does not sample u_main and whatever is bound to unit 0 does not matter.
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(batch.mainTexture));
        }
        // The last argument is a byte offset into the bound index buffer: firstIndex 300 becomes
        // 1200.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(batch.firstIndex) * sizeof(uint32_t)));
        ++m_lastDrawCalls;
    }

    // A scissor left on or depth writes left off would also limit the next glClear, so they are
    // put back for whatever draws next.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);

    // A texture last drawn in frame 100 is kept through frame 700 and dropped in 701. erase
    // returns the next entry, so the iterator advances only in the other branch.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (m_frame - it->second.lastUsed > kTextureIdleFrames)
            it = m_textures.erase(it);
        else
            ++it;
    }
}

} // namespace engine
