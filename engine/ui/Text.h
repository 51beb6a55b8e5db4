// A text label drawn from a font's signed-distance atlas, so it stays sharp at any size or scale.
//
// fontSize is the em size in canvas units. The text is laid out inside the element's rect: aligned by
// `alignment` (nine ways), wrapped at word boundaries when `wrap` is on (else lines run past the sides),
// and, with verticalOverflow Truncate, lines that do not fit the rect's height are dropped. With autoSize
// the largest whole size between autoSizeMin and autoSizeMax at which the text fits the rect is used
// (autoSizeMin if none fits). An outline (width in canvas units, at most a fifth of the size) and a soft
// drop shadow are drawn around the glyphs by the shader. Upper-casing is the caller's business.
// Without a font (none found, see Font) the label draws nothing and measures zero.
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace engine {

class Text : public Graphic {
public:
    enum class VerticalOverflow { Overflow, Truncate };

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    // The font in use: the one set, else the default font (may be null).
    const std::shared_ptr<Font>& font() const;
    void SetFont(std::shared_ptr<Font> font);
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment);
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    bool wrap() const { return m_wrap; }
    void SetWrap(bool wrap);
    VerticalOverflow verticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow overflow);
    bool autoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    float autoSizeMin() const { return m_autoSizeMin; }
    float autoSizeMax() const { return m_autoSizeMax; }
    void SetAutoSizeRange(float min, float max);

    const Color& outlineColor() const { return m_outlineColor; }
    void SetOutlineColor(const Color& color) { m_outlineColor = color; }
    float outlineWidth() const { return m_outlineWidth; }
    void SetOutlineWidth(float width) { m_outlineWidth = width > 0.0f ? width : 0.0f; }
    const Color& shadowColor() const { return m_shadowColor; }
    void SetShadowColor(const Color& color) { m_shadowColor = color; }
    const Vector2& shadowOffset() const { return m_shadowOffset; }
    void SetShadowOffset(const Vector2& offset) { m_shadowOffset = offset; }

    // The size used for drawing: fontSize, or the auto-size pick.
    float resolvedFontSize() const;
    // Layout for the current text, settings and rect.
    const TextLayout& layout() const;
    // Unwrapped width of the widest line, and the height of the block wrapped at the rect's width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // Local position of a caret after the last character (x, baseline) and the line's height.
    Vector2 EndCaretPosition() const;
    float lineHeight() const;

    void PopulateMesh(UiMesh& mesh) const override;
    UiTextureRef fontTexture() const override;

private:
    void Invalidate();
    TextLayout::Settings SettingsFor(float size) const;

    std::string m_text;
    std::shared_ptr<Font> m_font;
    float m_fontSize = 48.0f;
    TextAnchor m_alignment = TextAnchor::MiddleCenter;
    float m_lineSpacing = 1.0f;
    bool m_wrap = true;
    VerticalOverflow m_verticalOverflow = VerticalOverflow::Overflow;
    bool m_autoSize = false;
    float m_autoSizeMin = 10.0f;
    float m_autoSizeMax = 72.0f;
    Color m_outlineColor{0.1f, 0.08f, 0.2f, 1.0f};
    float m_outlineWidth = 0.0f;
    Color m_shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 m_shadowOffset{0.0f, -4.0f};

    mutable std::shared_ptr<Font> m_defaultFont;
    mutable TextLayout m_layout;
    mutable bool m_layoutValid = false;
    mutable Rect m_layoutRect;
    mutable const Font* m_layoutFont = nullptr;
    mutable float m_resolvedSize = 0.0f;
    mutable float m_preferredWidth = -1.0f;
};

} // namespace engine
