/*
 * These tests pin down how a text label is measured, wrapped, auto-sized, aligned, truncated and
 * turned into a mesh, and how a font places glyphs in its atlas and reports failed loads. Label
 * tests build their labels through MakeText on a fresh canvas and then read back the layout, which
 * has to follow every setter call made in between. The font tests need no canvas: they follow the
 * atlas from loading through painting to outliving its font, and they capture the log to check
 * messages. Installed fonts differ between machines, so most sizes are checked as ranges, ratios
 * or relations rather than exact numbers.
 */
#include "engine/ui/Text.h"

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/Font.h"
#include "support/MissingOnThisMachine.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

using namespace engine;
using engine::testing::UiTest;

namespace {

class TextTest : public UiTest {
protected:
    void SetUp() override {
        // The font is looked for before any label exists, because each measurement in these tests
        // depends on it.
        if (!Font::Default())
            FOAMLANE_MISSING_ON_THIS_MACHINE(
                "no interface font installed (fonts-quicksand or fonts-league-spartan)");
        canvas = MakeCanvas();
    }

    // The label hangs centred on the canvas with a rect of exactly `size`, the box that wrapping,
    // fitting and alignment are checked against.
    Text* MakeText(const std::string& value, Vector2 size, float fontSize = 60.0f) {
        RectTransform* rt = MakeRect("Label", &Root(canvas), {0.5f, 0.5f}, {0, 0}, size);
        Text* text = rt->gameObject().AddComponent<Text>();
        text->SetFontSize(fontSize);
        text->SetText(value);
        return text;
    }

    Canvas* canvas = nullptr;
};

TEST_F(TextTest, MeasuredWidthGrowsWithTheTextAndTheSize) {
    Text* text = MakeText("", {1000, 200});
    float previous = 0.0f;
    // Each string extends the one before it, and `previous` starts at zero, so even the single
    // letter must have a positive width.
    for (const char* value : {"A", "AB", "ABC", "ABC DEF", "ABC DEFGHIJ"}) {
        text->SetText(value);
        float width = text->preferredWidth();
        EXPECT_GT(width, previous) << value;
        previous = width;
    }
    // This is the width of the last string, "ABC DEFGHIJ", at MakeText's default size of 60. Going
    // to 120 must double it, with one percent of slack.
    float at60 = text->preferredWidth();
    text->SetFontSize(120);
    EXPECT_NEAR(text->preferredWidth(), at60 * 2.0f, at60 * 0.01f);
    // A glyph of a bold face is most of an em wide; a long word is many ems.
    text->SetFontSize(100);
    text->SetText("W");
    // At size 100 an em is 100 units, so the bounds mean between half an em and one and a half.
    EXPECT_GT(text->preferredWidth(), 50.0f);
    EXPECT_LT(text->preferredWidth(), 150.0f);
}

TEST_F(TextTest, WrapsAtWordsInsideTheRectAndOverflowsWithoutWrap) {
    Text* text = MakeText("COLLECT THE GEMS AND BRUSH EVERY TOOTH", {500, 600});
    // This reference is read only until SetWrap below; after that the layout is asked for again,
    // as the setting changes it.
    const TextLayout& wrapped = text->layout();
    EXPECT_GE(wrapped.lines().size(), 3u);
    for (const TextLayout::Line& line : wrapped.lines())
        EXPECT_LE(line.width, 500.0f + 1e-3f);
    EXPECT_TRUE(wrapped.fits());
    text->SetWrap(false);
    // The string holds no line breaks, so without wrapping it must become a single line, wider
    // than the 500 unit rect.
    EXPECT_EQ(text->layout().lines().size(), 1u);
    EXPECT_GT(text->layout().width(), 500.0f);
    EXPECT_FALSE(text->layout().fits());
    // Preferred height counts the wrapped lines at the rect's width.
    text->SetWrap(true);
    EXPECT_NEAR(text->preferredHeight(), text->layout().height(), 1e-3f);
    EXPECT_GT(text->preferredHeight(), 2.0f * text->lineHeight());
}

TEST_F(TextTest, AutoSizePicksTheLargestSizeThatFits) {
    Text* text = MakeText("BONUS CARDS", {400, 120});
    text->SetAutoSizeRange(20, 200);
    text->SetAutoSize(true);
    // The chosen size must lie strictly inside 20 to 200, which shows that the rect decided it and
    // not one of the limits.
    float size = text->resolvedFontSize();
    EXPECT_GT(size, 20.0f);
    EXPECT_LT(size, 200.0f);
    EXPECT_TRUE(text->layout().fits());
    // One size up no longer fits.
    Text* probe = MakeText("BONUS CARDS", {400, 120}, size + 1.0f);
    EXPECT_FALSE(probe->layout().fits());
    // Short text is capped by the maximum; text that can never fit gets the minimum.
    text->SetText("OK");
    // Lowering the maximum after the text has changed must also resolve the size again, this time
    // to exactly the limit.
    text->SetAutoSizeRange(20, 70);
    EXPECT_EQ(text->resolvedFontSize(), 70.0f);
    // Two hundred letters without a space offer no word break. At the minimum size of 20, with a W
    // wider than half an em, they need over 2000 units against a rect of 400.
    text->SetText(std::string(200, 'W'));
    EXPECT_EQ(text->resolvedFontSize(), 20.0f);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRect) {
    Text* text = MakeText("GO", {600, 300}, 80);
    const Rect r = text->rectTransform().rect();
    // The three anchors cover both extremes and the middle on each axis.
    for (TextAnchor anchor : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
        text->SetAlignment(anchor);
        const TextLayout& layout = text->layout();
        ASSERT_EQ(layout.lines().size(), 1u);
        const TextLayout::Line& line = layout.lines()[0];
        Vector2 f = AnchorFractions(anchor);
        // The free width is shared out by the anchor's fraction: 0 puts the line at the left edge,
        // 0.5 leaves half the slack on each side and 1 pushes it to the right edge.
        EXPECT_NEAR(line.left - r.x, (r.width - line.width) * f.x, 1e-3f);
        // Descent is per unit of font size, so it is scaled by the label's 80. Heights count
        // upwards from the rect's bottom, so an upper anchor needs a vertical fraction of 1.
        float blockBottom = line.baseline + text->font()->descent() * 80.0f;
        EXPECT_NEAR(blockBottom - r.y, (r.height - layout.height()) * f.y, 1e-3f);
    }
}

TEST_F(TextTest, TruncateDropsLinesThatDoNotFit) {
    Text* text = MakeText("ONE\nTWO\nTHREE\nFOUR", {600, 170}, 60);
    text->SetAlignment(TextAnchor::UpperCenter);
    // Unless told otherwise, a label keeps all of its lines, even those that leave the rect.
    EXPECT_EQ(text->layout().lines().size(), 4u);
    text->SetVerticalOverflow(Text::VerticalOverflow::Truncate);
    // The rect's 170 units are about 2.8 times the font size of 60, room for two whole lines but
    // not for a third.
    EXPECT_EQ(text->layout().lines().size(), 2u);
}

TEST_F(TextTest, GlyphsBeyondAsciiAreAddedToTheAtlasOnDemand) {
    std::shared_ptr<Font> font = Font::Default();
    // The revision has to be read before the label is laid out, since the layout is what adds the
    // new glyph.
    uint64_t before = font->atlas()->revision();
    // The two characters take two and three bytes in UTF-8 (C3 89 and E2 82 AC), so this covers
    // both sequence lengths.
    EXPECT_EQ(TextLayout::Decode("É€"), (std::vector<uint32_t>{0xC9, 0x20AC}));
    Text* text = MakeText("CAFÉ", {600, 200});
    // "CAFÉ" is five bytes but four glyphs: the layout counts code points. The assertion also
    // guards the index 3 below.
    ASSERT_EQ(text->layout().glyphs().size(), 4u);
    EXPECT_EQ(text->layout().glyphs()[3].glyph->codepoint, 0xC9u);
    EXPECT_NE(font->atlas()->revision(), before);
    // Broken UTF-8 reads as replacement characters instead of running off.
    EXPECT_EQ(TextLayout::Decode("A\xC3"), (std::vector<uint32_t>{'A', 0xFFFD}));
}

TEST_F(TextTest, OutlineIsCappedByTheDistanceFieldRoom) {
    Text* text = MakeText("A", {300, 300}, 100);
    text->SetOutlineWidth(8);
    UiMesh mesh;
    text->PopulateMesh(mesh);
    ASSERT_FALSE(mesh.vertices.empty());
    // The vertex carries the outline width in atlas pixels: 8 units at size 100 are 0.08 em, times
    // the atlas pixels per em.
    EXPECT_NEAR(mesh.vertices[0].params.y, 8.0f / 100.0f * Font::kAtlasEmPixels, 1e-3f);
    text->SetOutlineWidth(80);
    // The mesh is emptied so that vertex 0 comes from the second pass with the wider outline.
    mesh.Clear();
    text->PopulateMesh(mesh);
    EXPECT_LT(mesh.vertices[0].params.y, static_cast<float>(Font::kSdfPadding));
}

// Distance fields are computed when the atlas is read, never before: placing glyphs (layout, a headless
// run) leaves the pixels unpainted, a read paints everything placed so far, glyphs placed after a read
// (even ones that grow the atlas) are painted by the next read, and a font's atlas outliving the font
// reads without calling back into it.
TEST(FontTest, GlyphPixelsArePaintedOnTheAtlasReadAfterTheyArePlaced) {
    const std::string path = Font::ResolveDefaultFontPath();
    if (path.empty())
        FOAMLANE_MISSING_ON_THIS_MACHINE(
            "no interface font installed (fonts-quicksand or fonts-league-spartan)");
    std::shared_ptr<Font> font = Font::Load(path);
    ASSERT_NE(font, nullptr);
    // The test holds the atlas through its own shared pointer, which keeps it readable after the
    // font is released at the end.
    std::shared_ptr<Bitmap> atlas = font->atlas();
    EXPECT_TRUE(atlas->HasPendingPainter()) << "ASCII is placed at load, not painted";
    // Counts the glyph's atlas pixels above 128. Its calls to Row are reads of the atlas, so
    // calling it is also what triggers any pending painting.
    auto ink = [&](const Font::Glyph& glyph) {
        int sum = 0;
        for (int y = 0; y < glyph.atlasHeight; ++y)
            for (int x = 0; x < glyph.atlasWidth; ++x)
                sum += atlas->Row(glyph.atlasY + y)[glyph.atlasX + x] > 128;
        return sum;
    };
    // This reference is used again after many more glyphs have been placed, so the font must keep
    // its glyph records at stable addresses.
    const Font::Glyph& a = font->GetGlyph('A');
    ASSERT_GT(a.atlasWidth, 0);
    EXPECT_GT(ink(a), 0);
    EXPECT_FALSE(atlas->HasPendingPainter());

    // Enough new glyphs to grow the atlas past its starting height.
    const int startHeight = atlas->height();
    std::vector<uint32_t> placed;
    // Placing stops at the first glyph that changes the height, so the last entry in `placed` is
    // the one that made the atlas grow. Characters the font lacks are left out, as they would have
    // no ink of their own to check.
    for (uint32_t c = 0xC0; c < 0x250 && atlas->height() == startHeight; ++c)
        if (font->HasGlyph(c)) {
            font->GetGlyph(c);
            placed.push_back(c);
        }
    ASSERT_GT(atlas->height(), startHeight) << "the font has too few glyphs to grow the atlas";
    EXPECT_GT(ink(a), 0) << "growing keeps what was painted";
    // Samples the first, middle and last glyph placed. The list cannot be empty here, because the
    // assertion above proved that some placement grew the atlas.
    for (uint32_t c : {placed.front(), placed[placed.size() / 2], placed.back()})
        EXPECT_GT(ink(font->GetGlyph(c)), 0) << "U+" << std::hex << c;

    // The euro sign lies outside the range of the loop, so it is still unplaced and leaves
    // painting pending when the font goes away.
    font->GetGlyph(0x20AC);
    ASSERT_TRUE(atlas->HasPendingPainter());
    font.reset();
    EXPECT_NE(atlas->data(), nullptr) << "the orphaned atlas reads as it stands";
}

TEST(FontTest, UnreadableFontsFailWithAMessageNamingThePath) {
    Log::SetCapture(true);
    // Lines left over from earlier are thrown away, because the test counts exactly one message
    // per failed load.
    Log::DrainCaptured();
    EXPECT_EQ(Font::Load("/nonexistent/Missing-Bold.ttf"), nullptr);
    const char* notAFont = "ui-test-not-a-font.ttf";
    {
        // The inner scope closes the stream, so the contents are on disk before the font loader
        // opens the file.
        std::ofstream file(notAFont);
        file << "plain text, not a font";
    }
    EXPECT_EQ(Font::Load(notAFont), nullptr);
    std::remove(notAFont);
    std::vector<std::string> lines = Log::DrainCaptured();
    Log::SetCapture(false);
    // Stops here if the count is wrong, since the checks below index both lines in the order of
    // the two loads.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("/nonexistent/Missing-Bold.ttf"), std::string::npos);
    EXPECT_NE(lines[1].find("not a TrueType"), std::string::npos);
}

TEST(FontTest, OverridePathWinsAndAMissingOneReportsWhatWasTried) {
    Log::SetCapture(true);
    Log::DrainCaptured();
    Font::SetDefaultFontPath("/nonexistent/Override.ttf");
    EXPECT_EQ(Font::Default(), nullptr);
    std::vector<std::string> lines = Log::DrainCaptured();
    Log::SetCapture(false);
    // The override is shared state, so it is reset before the checks and later tests do not
    // inherit it.
    Font::SetDefaultFontPath("");
    // One single line must hold both the path that was tried and the name of the setting.
    bool named = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("/nonexistent/Override.ttf") != std::string::npos &&
               l.find("FOAMLANE_FONT") != std::string::npos;
    });
    EXPECT_TRUE(named);
    if (Font::ResolveDefaultFontPath().empty())
        FOAMLANE_MISSING_ON_THIS_MACHINE("no interface font installed");
    // The failed lookup above must not stick: once the override is gone, a font is found again.
    EXPECT_NE(Font::Default(), nullptr);
}

} // namespace
