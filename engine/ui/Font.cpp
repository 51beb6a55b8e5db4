/*
 * Loads a font with stb_truetype, measures its glyphs and fills a distance-field atlas on demand.
 * GetGlyph finds a glyph in the cache or has Place measure it and reserve a rectangle; the pixels
 * wait until the atlas calls its painter, PaintPendingGlyphs. Members marked mutable let the const
 * lookups fill these caches as they go. The default font is shared state on top of this:
 * ResolveDefaultFontPath picks a path, Default loads it once and remembers success or failure, and
 * SetDefaultFontPath clears both.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

// Our own private copy of the rasteriser, so it cannot clash with another module's.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 512;

std::string g_defaultPathOverride;
std::shared_ptr<Font> g_defaultFont;
// Remembers a failed lookup, so that later calls of Default return null at once instead of
// searching and logging again.
bool g_defaultFailed = false;

const char* const kCandidates[] = {
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/truetype/league-spartan/LeagueSpartan-Bold.ttf",
    "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
    "/usr/share/fonts/truetype/league-spartan/LeagueSpartan-Bold.otf",
    "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.ttf",
};

bool Readable(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

} // namespace

struct Font::Impl {
    // stbtt_fontinfo keeps a pointer into these bytes rather than a copy, so they must stay
    // unchanged and in place for as long as `info` is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font::Font() : m_impl(std::make_unique<Impl>()), m_packer(kAtlasWidth, kAtlasStartHeight, 2) {}
Font::~Font() {
    // The atlas may outlive the font (a renderer's reference): its pending painter must not call back.
    if (m_atlas)
        m_atlas->SetPainter(nullptr);
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Font: cannot open '{}'", path);
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->m_impl->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    auto& data = font->m_impl->data;
    // An empty file is turned into a negative offset here, so stb is never given an empty buffer
    // to read.
    int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->m_impl->info, data.data(), offset)) {
        Log::Error("Font: '{}' is not a TrueType or OpenType font", path);
        return nullptr;
    }
    font->m_path = path;
    const stbtt_fontinfo& info = font->m_impl->info;
    font->m_scale = stbtt_ScaleForMappingEmToPixels(&info, kAtlasEmPixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Converts font units to ems. In a font of 1000 units per em m_scale is 0.048, so an ascent of
    // 750 becomes 750 * 0.048 / 48 = 0.75 em.
    float toEm = font->m_scale / kAtlasEmPixels;
    font->m_ascent = static_cast<float>(ascent) * toEm;
    font->m_descent = static_cast<float>(descent) * toEm;
    font->m_lineGap = static_cast<float>(gap) * toEm;
    font->m_atlas = std::make_shared<Bitmap>(kAtlasWidth, kAtlasStartHeight, Bitmap::Format::Alpha8);
    // Place uses m_scale and m_atlas, so both must be set before this loop over codes 32 to 126.
    for (uint32_t c = 32; c < 127; ++c)
        font->Place(c);
    return font;
}

std::string Font::ResolveDefaultFontPath(std::vector<std::string>* tried) {
    std::vector<std::string> candidates;
    // An override replaces the whole search: if its file cannot be opened, neither the environment
    // variable nor the built-in list is tried.
    if (!g_defaultPathOverride.empty())
        candidates.push_back(g_defaultPathOverride);
    else {
        if (const char* env = std::getenv("FOAMLANE_FONT"); env && *env)
            candidates.emplace_back(env);
        for (const char* path : kCandidates)
            candidates.emplace_back(path);
    }
    for (const std::string& path : candidates) {
        // Recorded before the check, so the list holds the failures as well as the path finally
        // chosen.
        if (tried)
            tried->push_back(path);
        if (Readable(path))
            return path;
    }
    return {};
}

std::shared_ptr<Font> Font::Default() {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (g_defaultFont || g_defaultFailed)
        return g_defaultFont;
    std::vector<std::string> tried;
    std::string path = ResolveDefaultFontPath(&tried);
    if (!path.empty())
        g_defaultFont = Load(path);
    if (!g_defaultFont) {
        std::string list;
        for (const std::string& t : tried)
            list += (list.empty() ? "" : ", ") + t;
        Log::Error(
            "Font: no usable interface font (tried {}). Install fonts-quicksand or fonts-league-spartan, "
            "or name a .ttf with FOAMLANE_FONT or Font::SetDefaultFontPath.",
            list);
        g_defaultFailed = true;
    }
    return g_defaultFont;
}

void Font::SetDefaultFontPath(std::string path) {
    g_defaultPathOverride = std::move(path);
    // Drops only this reference; text that still holds the old font keeps it alive. Clearing the
    // failure flag lets Default search again.
    g_defaultFont.reset();
    g_defaultFailed = false;
}

bool Font::HasGlyph(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&m_impl->info, static_cast<int>(codepoint)) != 0;
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint) const {
    auto it = m_glyphs.find(codepoint);
    if (it != m_glyphs.end())
        return it->second;
    // The exception for '?' ends the recursion: in a font without that character, Place goes ahead
    // with glyph index 0.
    if (codepoint != '?' && !HasGlyph(codepoint))
        return GetGlyph('?');
    return Place(codepoint);
}

const Font::Glyph& Font::Place(uint32_t codepoint) const {
    const stbtt_fontinfo& info = m_impl->info;
    Glyph glyph;
    glyph.codepoint = codepoint;
    glyph.glyphIndex = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph.glyphIndex, &advance, &bearing);
    float toEm = m_scale / kAtlasEmPixels;
    glyph.advance = static_cast<float>(advance) * toEm;

    // The box stb's distance field covers: the glyph's pixel box plus the padding (none for an empty
    // glyph such as the space).
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph.glyphIndex, m_scale, m_scale, 0.0f, 0.0f, &x0, &y0, &x1,
                                    &y1);
    if (m_scale > 0.0f && x0 != x1 && y0 != y1) {
        // The padding goes on both sides, so a 30 x 40 pixel glyph box reserves 50 x 60 atlas
        // pixels.
        const int w = x1 - x0 + 2 * kSdfPadding, h = y1 - y0 + 2 * kSdfPadding;
        const int xoff = x0 - kSdfPadding, yoff = y0 - kSdfPadding;
        auto spot = m_packer.Pack(w, h);
        // The atlas grows by doubling its height, 512 to 1024 and so on, at a fixed width. The
        // packer is told the new height each time so that its limits match the bitmap.
        while (!spot) {
            m_atlas->Resize(m_atlas->width(), m_atlas->height() * 2);
            m_packer.SetHeight(m_atlas->height());
            spot = m_packer.Pack(w, h);
        }
        glyph.atlasX = spot->x;
        glyph.atlasY = spot->y;
        glyph.atlasWidth = w;
        glyph.atlasHeight = h;
        // stb gives the offset of the image's top-left corner from the pen, y down.
        glyph.left = static_cast<float>(xoff) / kAtlasEmPixels;
        glyph.right = static_cast<float>(xoff + w) / kAtlasEmPixels;
        // stb's y axis points down and the glyph's up, hence the negation. A box from y -40 to 0
        // has yoff -50 and h 60, giving top 50 / 48 = 1.04 and bottom -10 / 48 = -0.21 em.
        glyph.top = static_cast<float>(-yoff) / kAtlasEmPixels;
        glyph.bottom = static_cast<float>(-(yoff + h)) / kAtlasEmPixels;
        m_unpainted.push_back(codepoint);
        m_atlas->SetPainter([this](Bitmap& atlas) { PaintPendingGlyphs(atlas); });
        m_atlas->MarkChanged();
    }
    // References to unordered_map elements survive rehashing and no entry is erased, so the
    // returned reference stays valid for the font's lifetime.
    return m_glyphs.emplace(codepoint, glyph).first->second;
}

void Font::PaintPendingGlyphs(Bitmap& atlas) const {
    constexpr unsigned char kOnEdge = 128;
    // A byte falls by 12.8 for each pixel outside the outline: 128 on the edge, 64 at 5 pixels out
    // and 0 at 10, just where the padding ends.
    constexpr float kDistanceScale = 128.0f / static_cast<float>(kSdfPadding);
    std::vector<uint32_t> pending;
    // Taking the list over leaves m_unpainted empty, so each placed glyph is painted once and
    // later placements start a new list.
    pending.swap(m_unpainted);
    for (uint32_t codepoint : pending) {
        const Glyph& glyph = m_glyphs.at(codepoint);
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&m_impl->info, m_scale, glyph.glyphIndex, kSdfPadding, kOnEdge,
                                               kDistanceScale, &w, &h, &xoff, &yoff);
        // The field is copied only when its size equals the rectangle Place reserved; any other
        // size could write over neighbouring glyphs.
        if (sdf && w == glyph.atlasWidth && h == glyph.atlasHeight) {
            for (int y = 0; y < h; ++y) {
                uint8_t* row = atlas.Row(glyph.atlasY + y) + glyph.atlasX;
                for (int x = 0; x < w; ++x)
                    row[x] = sdf[y * w + x];
            }
        }
        if (sdf)
            stbtt_FreeSDF(sdf, nullptr);
    }
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    // Packs the ordered pair into one key, left index in the high half, so that (5, 9) and (9, 5)
    // stay distinct. Zero kerning is cached like any other value.
    uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(left.glyphIndex)) << 32) |
                   static_cast<uint32_t>(right.glyphIndex);
    auto it = m_kerning.find(key);
    if (it != m_kerning.end())
        return it->second;
    float kern =
        static_cast<float>(stbtt_GetGlyphKernAdvance(&m_impl->info, left.glyphIndex, right.glyphIndex)) *
        m_scale / kAtlasEmPixels;
    m_kerning.emplace(key, kern);
    return kern;
}

} // namespace engine
