/*
 * Turns UTF-8 text into positioned glyphs inside a rectangle. Build decodes the text, looks up a
 * glyph for each character, splits the characters into line ranges at newlines and at the wrap
 * width, then aligns the block and walks a pen along each line. Ranges index the decoded
 * characters and the glyph array alike, so the two must stay the same length. The block's size and
 * the fits flag describe the whole text, even when truncation drops lines.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Tolerance for rounding, so text in a rect of exactly its measured width does not wrap or count
// as too big.
constexpr float kEpsilon = 1e-3f;

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x00A0;
}

struct Range {
    size_t begin;
    size_t end;
};

} // namespace

std::vector<uint32_t> TextLayout::Decode(std::string_view utf8) {
    std::vector<uint32_t> out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        int extra = byte < 0x80           ? 0
                    : (byte >> 5) == 0x6  ? 1
                    : (byte >> 4) == 0xE  ? 2
                    : (byte >> 3) == 0x1E ? 3
                                          : -1;
        // A byte that cannot start a character, or a sequence cut off by the end of the text,
        // yields one replacement character, and decoding resumes at the next byte.
        if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For "é" (C3 A9), 0xC3 & 0x1F is 3, and
        // shifting in 0x29 gives 0xE9.
        uint32_t cp = extra == 0 ? byte : byte & (0x3Fu >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void TextLayout::Build(std::string_view utf8, const Rect& rect, const Settings& settings) {
    m_glyphs.clear();
    m_lines.clear();
    m_width = m_height = 0.0f;
    m_fits = true;
    m_scale = settings.fontSize;
    // Fallback caret position, kept when there is no usable font or no line is placed.
    m_end = rect.PointAt(AnchorFractions(settings.alignment));
    const Font* font = settings.font;
    if (!font || settings.fontSize <= 0.0f)
        return;
    const float size = settings.fontSize;
    std::vector<uint32_t> cps = Decode(utf8);
    // Newlines keep a null entry; line ranges exclude them, so it is not dereferenced. Placed
    // glyphs store these pointers, so the font must outlive the layout's use.
    std::vector<const Font::Glyph*> glyphs(cps.size(), nullptr);
    for (size_t i = 0; i < cps.size(); ++i)
        if (cps[i] != '\n')
            glyphs[i] = &font->GetGlyph(cps[i]);

    // Advance of character i when it follows character i - 1 on the same line.
    auto advance = [&](size_t i, size_t lineBegin) {
        float a = glyphs[i]->advance * size;
        if (i > lineBegin && glyphs[i - 1])
            a += font->Kerning(*glyphs[i - 1], *glyphs[i]) * size;
        return a;
    };
    // Width of [begin, end) without trailing spaces.
    auto measure = [&](size_t begin, size_t end) {
        float x = 0.0f, inked = 0.0f;
        for (size_t i = begin; i < end; ++i) {
            x += advance(i, begin);
            if (!IsSpace(cps[i]))
                inked = x;
        }
        return inked;
    };

    const float maxWidth = settings.wrap ? rect.width : std::numeric_limits<float>::infinity();
    std::vector<Range> ranges;
    bool splitWord = false;
    size_t paragraph = 0;
    // Runs one step past the end to close the last paragraph. Empty text thus still gives one
    // empty line, which keeps lineCount - 1 below from wrapping around.
    for (size_t p = 0; p <= cps.size(); ++p) {
        if (p < cps.size() && cps[p] != '\n')
            continue;
        size_t lineBegin = paragraph, wordBegin = paragraph;
        float x = 0.0f;
        for (size_t i = paragraph; i < p; ++i) {
            bool space = IsSpace(cps[i]);
            if (!space && i > paragraph && IsSpace(cps[i - 1]))
                wordBegin = i;
            float a = advance(i, lineBegin);
            // Spaces do not start a new line but hang past the edge. Requiring i > lineBegin
            // leaves at least one character on each line, however narrow the rect.
            if (!space && i > lineBegin && x + a > maxWidth + kEpsilon) {
                // Moves the whole current word down. With advances of 1, no kerning and width 4,
                // "aa bbb" overflows at the second b and becomes "aa " and "bbb". Advances are
                // taken again because the first character of a line has no kerning.
                if (wordBegin > lineBegin) {
                    ranges.push_back({lineBegin, wordBegin});
                    lineBegin = wordBegin;
                    x = 0.0f;
                    for (size_t k = wordBegin; k < i; ++k)
                        x += advance(k, lineBegin);
                    a = advance(i, lineBegin);
                }
                if (x + a > maxWidth + kEpsilon) {
                    // One word longer than the line: cut it here.
                    ranges.push_back({lineBegin, i});
                    lineBegin = wordBegin = i;
                    x = 0.0f;
                    a = advance(i, lineBegin);
                    // Makes fits() false, so auto-sizing prefers a smaller size that keeps words
                    // whole.
                    splitWord = true;
                }
            }
            x += a;
        }
        ranges.push_back({lineBegin, p});
        paragraph = p + 1;
    }

    const float lineStep = font->lineHeight() * size * settings.lineSpacing;
    const float glyphHeight = (font->ascent() - font->descent()) * size;
    const size_t lineCount = ranges.size();
    // Line spacing counts only between baselines: three lines with a step of 20 and a glyph height
    // of 18 take 58.
    m_height = static_cast<float>(lineCount - 1) * lineStep + glyphHeight;
    const Vector2 fraction = AnchorFractions(settings.alignment);
    // y points up, so fraction 1 puts the block's top at the rect's top. Text taller than the rect
    // makes the free space negative, and centred text then overflows equally at both ends.
    const float blockTop = rect.y + (rect.height - m_height) * fraction.y + m_height;
    float firstBaseline = blockTop - font->ascent() * size;

    for (size_t l = 0; l < lineCount; ++l) {
        const Range& range = ranges[l];
        Line line;
        line.width = measure(range.begin, range.end);
        line.baseline = firstBaseline - static_cast<float>(l) * lineStep;
        line.left = rect.x + (rect.width - line.width) * fraction.x;
        // Updated before the truncation test, so dropped lines still count towards the width.
        m_width = std::max(m_width, line.width);
        if (settings.truncate) {
            float lineTop = line.baseline + font->ascent() * size;
            float lineBottom = line.baseline + font->descent() * size;
            if (lineBottom < rect.y - kEpsilon || lineTop > rect.yMax() + kEpsilon)
                continue;
        }
        line.firstGlyph = m_glyphs.size();
        float pen = line.left;
        for (size_t i = range.begin; i < range.end; ++i) {
            if (i > range.begin)
                pen += font->Kerning(*glyphs[i - 1], *glyphs[i]) * size;
            // Glyphs without atlas pixels draw nothing and only move the pen.
            if (glyphs[i]->atlasWidth > 0)
                m_glyphs.push_back({glyphs[i], {pen, line.baseline}});
            pen += glyphs[i]->advance * size;
        }
        line.glyphCount = m_glyphs.size() - line.firstGlyph;
        // Unlike the line's width, this includes trailing spaces, so a caret moves when a space is
        // typed.
        line.endX = pen;
        m_lines.push_back(line);
    }
    if (!m_lines.empty())
        m_end = {m_lines.back().endX, m_lines.back().baseline};
    m_fits = !splitWord && m_width <= rect.width + kEpsilon && m_height <= rect.height + kEpsilon;
}

} // namespace engine
