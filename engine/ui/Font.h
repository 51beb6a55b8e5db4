// A TrueType/OpenType font with a signed-distance-field glyph atlas built on the CPU (stb_truetype).
//
// Metrics and the atlas bitmap are available without a GL context: layout, hit-testing and tests measure
// text headlessly, and the UI renderer uploads the atlas when it draws. Printable ASCII is placed in the
// atlas at load; any other code point is placed the first time it is asked for (the atlas bitmap's
// revision changes). A glyph's metrics and atlas place are known at once; its distance field, the costly
// part, is computed when the atlas's pixels are next read, so a run that never draws (headless) never
// computes one. Code points the font lacks draw as '?'.
//
// Units: metrics are in ems (multiply by the font size in canvas units). The atlas stores each glyph at
// kAtlasEmPixels pixels per em with kSdfPadding pixels of distance field around it; the distance field
// encodes 0.5 on the outline, rising inward, and spans kSdfPadding atlas pixels each way.
//
// The default font is looked up at run time: the path set with SetDefaultFontPath, else the FOAMLANE_FONT
// environment variable, else the bold faces of the Debian packages fonts-quicksand and
// fonts-league-spartan. When none can be read, Default() logs an error naming every path it tried and
// returns null (text then draws nothing and measures zero).
#pragma once

#include "engine/ui/Bitmap.h"
#include "engine/ui/ShelfPacker.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Font {
public:
    static constexpr float kAtlasEmPixels = 48.0f;
    static constexpr int kSdfPadding = 10;

    struct Glyph {
        uint32_t codepoint = 0;
        float advance = 0.0f;
        // Quad of the atlas image relative to the pen on the baseline, in ems (y up), padding included.
        float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
        // Atlas pixels, from the top-left corner. Zero size for blank glyphs (space).
        int atlasX = 0, atlasY = 0, atlasWidth = 0, atlasHeight = 0;
        int glyphIndex = 0;
    };

    // Reads and parses a font file; logs and returns null when it cannot be read or parsed.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The shared default font (loaded once per path), or null with a logged error.
    static std::shared_ptr<Font> Default();
    // Overrides the lookup; an empty path restores it. The next Default() loads the new font.
    static void SetDefaultFontPath(std::string path);
    // The path Default() would load, or empty; `tried` receives every candidate checked.
    static std::string ResolveDefaultFontPath(std::vector<std::string>* tried = nullptr);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const Glyph& GetGlyph(uint32_t codepoint) const;
    bool HasGlyph(uint32_t codepoint) const;
    // Extra advance between two glyphs, in ems (usually negative).
    float Kerning(const Glyph& left, const Glyph& right) const;

    float ascent() const { return m_ascent; }
    float descent() const { return m_descent; } // below the baseline, negative
    float lineGap() const { return m_lineGap; }
    float lineHeight() const { return m_ascent - m_descent + m_lineGap; }

    const std::shared_ptr<Bitmap>& atlas() const { return m_atlas; }
    const std::string& path() const { return m_path; }

private:
    Font();
    // Measures the glyph and reserves its place in the atlas; its pixels come with the next read.
    const Glyph& Place(uint32_t codepoint) const;
    // The atlas's painter: computes the distance field of every glyph placed since the last read.
    void PaintPendingGlyphs(Bitmap& atlas) const;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_path;
    float m_ascent = 0.0f;
    float m_descent = 0.0f;
    float m_lineGap = 0.0f;
    float m_scale = 0.0f; // font units -> atlas pixels
    std::shared_ptr<Bitmap> m_atlas;
    mutable ShelfPacker m_packer;
    mutable std::unordered_map<uint32_t, Glyph> m_glyphs;
    mutable std::vector<uint32_t> m_unpainted; // placed glyphs whose pixels are not in the atlas yet
    mutable std::unordered_map<uint64_t, float> m_kerning;
};

} // namespace engine
