// Lays out one string with one font: line breaking, alignment and glyph placement. Pure CPU work with no
// component or GL involved, used by Text for drawing, measuring and auto-sizing.
//
// Units: canvas units (the font size is the em size). Positions are relative to the layout rect's space:
// the same local space as the rect that is passed in.
// Lines break at '\n'; with wrapping on, also before a word that would cross the right edge, and inside a
// word that is wider than the whole line. Trailing spaces do not count toward a line's width.
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextLayout {
public:
    struct Settings {
        const Font* font = nullptr;
        float fontSize = 32.0f;
        float lineSpacing = 1.0f; // multiplies the font's line height
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        bool truncate = false; // drop lines that do not fit inside the rect's height
    };

    struct PlacedGlyph {
        const Font::Glyph* glyph;
        Vector2 pen; // baseline origin
    };

    struct Line {
        size_t firstGlyph = 0;
        size_t glyphCount = 0;
        float width = 0.0f;
        float baseline = 0.0f;
        float left = 0.0f;
        float endX = 0.0f; // pen position after the last glyph, trailing spaces included
    };

    void Build(std::string_view utf8, const Rect& rect, const Settings& settings);

    const std::vector<PlacedGlyph>& glyphs() const { return m_glyphs; }
    const std::vector<Line>& lines() const { return m_lines; }
    // Widest line and the height of the whole block (ascent of the first line to descent of the last).
    float width() const { return m_width; }
    float height() const { return m_height; }
    // False when wrapping had to split a word, or the block is wider or taller than the rect.
    bool fits() const { return m_fits; }
    // Where a caret after the last character stands: x, and the baseline of the last line.
    Vector2 endPosition() const { return m_end; }
    float scale() const { return m_scale; }

    // Decodes UTF-8; malformed bytes become U+FFFD.
    static std::vector<uint32_t> Decode(std::string_view utf8);

private:
    std::vector<PlacedGlyph> m_glyphs;
    std::vector<Line> m_lines;
    float m_width = 0.0f;
    float m_height = 0.0f;
    float m_scale = 0.0f;
    bool m_fits = true;
    Vector2 m_end{0.0f};
};

} // namespace engine
