/*
 * Draws each icon at 64 x 64 and checks the raw pixels: enough of the cell is covered, the border
 * stays clear and no two pictures match. A second case fetches two icons as sprites and checks
 * that they share a texture yet occupy separate parts of it.
 */
#include "engine/ui/IconFactory.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace engine;

namespace {

TEST(IconFactoryTest, EveryIconIsDrawnInsideItsCellAndLooksDifferent) {
    std::set<std::vector<uint8_t>> seen;
    for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
        Icon icon = static_cast<Icon>(i);
        SCOPED_TRACE(std::string(IconFactory::Name(icon)));
        std::vector<uint8_t> pixels = IconFactory::Draw(icon, 64);
        ASSERT_EQ(pixels.size(), 64u * 64u * 4u);
        int opaque = 0, rim = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Pixels run row by row, four bytes each with alpha last; the size assertion above
                // keeps this index in range.
                uint8_t a = pixels[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4 + 3];
                opaque += a > 200;
                bool edge = x == 0 || y == 0 || x == 63 || y == 63;
                rim += edge && a > 128;
                // Premultiplied: no channel exceeds alpha.
                for (int c = 0; c < 3; ++c)
                    ASSERT_LE(pixels[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4 + c], a + 1);
            }
        // 4096 / 6 truncates to 682, so at least 683 pixels need alpha above 200.
        EXPECT_GT(opaque, 64 * 64 / 6) << "too little drawn";
        EXPECT_EQ(rim, 0) << "touches the edge of its cell";
        // insert reports false when an earlier icon produced identical bytes.
        EXPECT_TRUE(seen.insert(pixels).second) << "same picture as another icon";
    }
}

TEST(IconFactoryTest, SpritesShareOneAtlas) {
    auto gem = IconFactory::Get(Icon::Gem);
    auto star = IconFactory::Get(Icon::Star);
    ASSERT_NE(gem, nullptr);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(gem->texture, star->texture);
    EXPECT_EQ(gem->size(), Vector2(IconFactory::kIconPixels, IconFactory::kIconPixels));
    EXPECT_FALSE(gem->pixelRect.Overlaps(star->pixelRect));
    EXPECT_EQ(gem->name, "Gem");
}

} // namespace
