/*
 * Keeps a label's text and style, lays it out on demand and turns the placed glyphs into textured
 * quads. Setters that affect layout call Invalidate; the next call to layout() rebuilds through
 * TextLayout and caches the result with the rect, font and size it was made for. Colours, outline
 * and shadow are read only in PopulateMesh, so changing them leaves the layout cache alone. The
 * caches are mutable because const getters fill them.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Stands for unlimited space when measuring. Only the width and height of such a layout are used,
// not its glyph positions.
constexpr float kHuge = 1e7f;
// Outlines and shadows need distance-field room around each glyph.
constexpr float kMaxOutlineEm = static_cast<float>(Font::kSdfPadding - 1) / Font::kAtlasEmPixels;
} // namespace

void Text::Invalidate() {
    // Drops both caches; -1 marks the preferred width as not measured, since a real width is zero
    // or more.
    m_layoutValid = false;
    m_preferredWidth = -1.0f;
    Canvas::SetLayoutDirty();
}

void Text::SetText(std::string text) {
    // Equal text keeps the cached layout, which matters to callers such as TextInputField that set
    // the label again on each frame of editing.
    if (text == m_text)
        return;
    m_text = std::move(text);
    Invalidate();
}

const std::shared_ptr<Font>& Text::font() const {
    if (m_font)
        return m_font;
    // The default font is looked up on first need and then kept. While the lookup yields null it
    // is tried again on the next call.
    if (!m_defaultFont)
        m_defaultFont = Font::Default();
    return m_defaultFont;
}

void Text::SetFont(std::shared_ptr<Font> font) {
    m_font = std::move(font);
    Invalidate();
}

void Text::SetFontSize(float size) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(size > 0.0f)) {
        Log::Warning("Text '{}': font size must be positive (got {})", gameObject().name(), size);
        return;
    }
    m_fontSize = size;
    Invalidate();
}

void Text::SetAlignment(TextAnchor alignment) {
    m_alignment = alignment;
    Invalidate();
}

void Text::SetLineSpacing(float spacing) {
    m_lineSpacing = spacing;
    Invalidate();
}

void Text::SetWrap(bool wrap) {
    m_wrap = wrap;
    Invalidate();
}

void Text::SetVerticalOverflow(VerticalOverflow overflow) {
    m_verticalOverflow = overflow;
    Invalidate();
}

void Text::SetAutoSize(bool on) {
    m_autoSize = on;
    Invalidate();
}

void Text::SetAutoSizeRange(float min, float max) {
    if (!(min > 0.0f) || max < min) {
        Log::Warning("Text '{}': auto-size range {}..{} is not a positive, rising range", gameObject().name(),
                     min, max);
        return;
    }
    m_autoSizeMin = min;
    m_autoSizeMax = max;
    Invalidate();
}

TextLayout::Settings Text::SettingsFor(float size) const {
    TextLayout::Settings s;
    s.font = font().get();
    s.fontSize = size;
    s.lineSpacing = m_lineSpacing;
    s.alignment = m_alignment;
    s.wrap = m_wrap;
    s.truncate = m_verticalOverflow == VerticalOverflow::Truncate;
    return s;
}

// The rect and the font can change without a setter of this class being called, so they are
// compared here as well as checking the flag. The reference returned is to the shared cache, whose
// contents the next rebuild replaces.
const TextLayout& Text::layout() const {
    Rect r = rectTransform().rect();
    const Font* f = font().get();
    if (m_layoutValid && r == m_layoutRect && f == m_layoutFont)
        return m_layout;
    float size = m_fontSize;
    if (m_autoSize && f) {
        // Fitting shrinks as the size grows, so a binary search over whole sizes finds the largest fit.
        int lo = static_cast<int>(std::ceil(m_autoSizeMin));
        int hi = static_cast<int>(std::floor(m_autoSizeMax));
        // Starting at the smallest whole size makes that the answer when nothing fits. With a
        // range of 10.5..14.2 the search covers 11 to 14; if 13 is the largest fit, it tries 12,
        // 13 and 14 and keeps 13.
        int best = lo;
        TextLayout::Settings probe = SettingsFor(0.0f);
        probe.truncate = false;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            probe.fontSize = static_cast<float>(mid);
            m_layout.Build(m_text, r, probe);
            if (m_layout.fits()) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    // Built again even after a search, because the last probe may have been a size that did not
    // fit, and probes ignore truncation.
    m_layout.Build(m_text, r, SettingsFor(size));
    m_resolvedSize = size;
    m_layoutRect = r;
    m_layoutFont = f;
    m_layoutValid = true;
    return m_layout;
}

float Text::resolvedFontSize() const {
    layout();
    return m_resolvedSize;
}

// Measured at fontSize, not at the auto-size pick. Without wrapping the result does not depend on
// the rect, so it can be cached until the next Invalidate.
float Text::preferredWidth() const {
    if (m_preferredWidth >= 0.0f)
        return m_preferredWidth;
    TextLayout measure;
    TextLayout::Settings s = SettingsFor(m_fontSize);
    s.wrap = false;
    s.truncate = false;
    measure.Build(m_text, Rect(0.0f, 0.0f, kHuge, kHuge), s);
    m_preferredWidth = measure.width();
    return m_preferredWidth;
}

// Not cached: with wrapping on, the height follows the rect's current width, which can change
// without Invalidate.
float Text::preferredHeight() const {
    TextLayout measure;
    TextLayout::Settings s = SettingsFor(m_fontSize);
    s.truncate = false;
    Rect r = rectTransform().rect();
    measure.Build(m_text, Rect(0.0f, 0.0f, m_wrap ? r.width : kHuge, kHuge), s);
    return measure.height();
}

float Text::lineHeight() const {
    const Font* f = font().get();
    return f ? f->lineHeight() * resolvedFontSize() * m_lineSpacing : 0.0f;
}

Vector2 Text::EndCaretPosition() const {
    return layout().endPosition();
}

UiTextureRef Text::fontTexture() const {
    const Font* f = font().get();
    return f ? UiTextureRef{f->atlas().get(), 0} : UiTextureRef{};
}

void Text::PopulateMesh(UiMesh& mesh) const {
    const TextLayout& placed = layout();
    if (placed.glyphs().empty())
        return;
    // Valid only because layout() ran above and set it. It is also above zero here, since Build
    // places no glyphs for a size of zero or less.
    const float size = m_resolvedSize;
    // Atlas pixels per canvas unit. At twice kAtlasEmPixels this is 0.5, so an outline 4 units
    // wide becomes 2 atlas pixels. The clamp below then caps the outline at kSdfPadding - 1 atlas
    // pixels, whatever the size.
    const float toAtlas = Font::kAtlasEmPixels / size;
    const float outline = std::min(m_outlineWidth, kMaxOutlineEm * size) * toAtlas;
    Color fill = EffectiveColor();
    // The outline fades with the text, as the shadow does, so a faded label leaves no ghost.
    Color line = {m_outlineColor.r * tint().r, m_outlineColor.g * tint().g, m_outlineColor.b * tint().b,
                  m_outlineColor.a * tint().a * color().a};

    // Appends one quad per placed glyph. Outline and softness are in atlas pixels, while the
    // offset is in canvas units.
    auto emit = [&](const Vector2& offset, const Color& fillColor, const Color& outlineColor,
                    float softness) {
        auto fillPacked = UiVertex::Pack(fillColor);
        auto outlinePacked = UiVertex::Pack(outlineColor);
        // The distance field's padding reaches further than anything drawn: trim each quad to the outline,
        // the softness and the anti-aliasing fringe (two pixels, so a label shrunk to half size by a tween
        // still has its whole fringe), plus one atlas pixel. Every pixel left out would have been clear.
        const float inset = std::max(0.0f, static_cast<float>(Font::kSdfPadding) -
                                               (outline + softness + 2.0f * toAtlas + 1.0f));
        // The same trim in canvas units. Position and texture coordinates must shrink by matching
        // amounts, or the glyph would be stretched.
        const float insetLocal = inset / toAtlas;
        for (const TextLayout::PlacedGlyph& g : placed.glyphs()) {
            const Font::Glyph& glyph = *g.glyph;
            float x0 = g.pen.x + glyph.left * size + offset.x + insetLocal,
                  x1 = g.pen.x + glyph.right * size + offset.x - insetLocal;
            float y0 = g.pen.y + glyph.bottom * size + offset.y + insetLocal,
                  y1 = g.pen.y + glyph.top * size + offset.y - insetLocal;
            float u0 = static_cast<float>(glyph.atlasX) + inset,
                  u1 = static_cast<float>(glyph.atlasX + glyph.atlasWidth) - inset;
            // Atlas rows count downward while local y points up, so the quad's top edge takes the
            // smaller v. Coordinates are left in atlas pixels here.
            float vTop = static_cast<float>(glyph.atlasY) + inset,
                  vBottom = static_cast<float>(glyph.atlasY + glyph.atlasHeight) - inset;
            UiVertex v;
            v.params = {UiVertex::kModeText, outline, 0.0f, softness};
            v.color = fillPacked;
            v.color2 = outlinePacked;
            uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
            v.position = {x0, y0};
            v.uv = {u0, vBottom};
            mesh.Add(v);
            v.position = {x0, y1};
            v.uv = {u0, vTop};
            mesh.Add(v);
            v.position = {x1, y1};
            v.uv = {u1, vTop};
            mesh.Add(v);
            v.position = {x1, y0};
            v.uv = {u1, vBottom};
            mesh.Add(v);
            mesh.AddQuad(first, first + 1, first + 2, first + 3);
        }
    };
    if (m_shadowColor.a > 0.0f) {
        // Multiplying by the fill's alpha fades the shadow with the text. Passing one colour for
        // both fill and outline makes the shadow cover the outlined shape.
        Color shadow = {m_shadowColor.r, m_shadowColor.g, m_shadowColor.b, m_shadowColor.a * fill.a};
        emit(m_shadowOffset, shadow, shadow, 1.5f);
    }
    // Added after the shadow so that the text is drawn over it.
    emit(Vector2(0.0f), fill, line, 0.0f);
}

} // namespace engine
