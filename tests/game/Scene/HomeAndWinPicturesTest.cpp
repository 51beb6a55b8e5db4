// The pictures and words the home and win screens draw from data: the environment thumbnails are real
// pictures of each environment, the star rule's edges, and the item names of the unlock popup.
#include "engine/ui/Bitmap.h"
#include "engine/ui/Sprite.h"
#include "game/Scene/MainScene/UI/EnviroThumbnail.h"
#include "game/Scene/MainScene/UI/ItemPreviewIcon.h"
#include "game/Scene/MainScene/UI/WinStars.h"
#include "game/core/Enviro.h"
#include "game/core/UnlockableContent.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>

using namespace game;

namespace {

// Fills in the parts of an environment these tests compare against, leaving the rest at its
// defaults. The sky takes its colours in order from the top down, and the tests rely on index 0
// being the top.
Enviro MakeEnviro(const char* name, unsigned top, unsigned horizon, unsigned bottom, unsigned ground,
                  unsigned border) {
    Enviro enviro;
    enviro.name = name;
    enviro.skyBox.skyColors = {engine::Color::FromHex(top), engine::Color::FromHex(horizon),
                               engine::Color::FromHex(bottom)};
    enviro.groundColor = engine::Color::FromHex(ground);
    enviro.groundBorderColor = engine::Color::FromHex(border);
    return enviro;
}

// Keeps the sprite alive while its pixels are read: Pixel returns a pointer into the texture's own
// memory. A pixel is four bytes, so x is multiplied by 4. The picture is square, which is why
// size() serves for both axes.
struct Painted {
    std::shared_ptr<const engine::Sprite> sprite;
    const uint8_t* Pixel(int x, int y) const { return sprite->texture->Row(y) + x * 4; }
    int size() const { return sprite->texture->width(); }
};

Painted Paint(const Enviro& enviro) {
    return {EnviroThumbnail::Create(enviro, 64)};
}

// Adds up the differences of red, green and blue on a 0 to 1 scale, so the result runs from 0 for
// the same colour to 3 for black against white. Alpha is left out. A limit of 0.15 therefore
// allows about 0.05 per channel.
float Distance(const uint8_t* pixel, const engine::Color& color) {
    return std::abs(pixel[0] / 255.0f - color.r) + std::abs(pixel[1] / 255.0f - color.g) +
           std::abs(pixel[2] / 255.0f - color.b);
}

} // namespace

TEST(EnviroThumbnail, IsAPictureOfItsEnvironmentSkyOverTrack) {
    const Enviro day = MakeEnviro("Day", 0x8FD3FF, 0xD9F2FF, 0xFFFFFF, 0xD8F1FF, 0x6FB6FF);
    const Enviro night = MakeEnviro("Night", 0x1A237E, 0x4A4FB0, 0x8F7AD9, 0x6A74C9, 0x2A2F7A);
    for (const Enviro* enviro : {&day, &night}) {
        SCOPED_TRACE(enviro->name);
        const Painted picture = Paint(*enviro);
        // Has to come before the first call to Pixel, since reading the rows needs the finished
        // picture.
        ASSERT_TRUE(picture.sprite->texture->HasPendingPainter()) << "painted only when first drawn";
        const int n = picture.size();
        // Not blank: many colours, and opaque everywhere.
        std::set<uint32_t> colours;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const uint8_t* p = picture.Pixel(x, y);
                // Packs the three channels into one number so that the set counts distinct
                // colours: 143, 211, 255 becomes 0x8FD3FF.
                colours.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
                ASSERT_EQ(p[3], 255);
            }
        // An environment is given five colours here, so more than 40 means gradients and detail,
        // not a few flat areas.
        EXPECT_GT(colours.size(), 40u);
        // The sky's top colour at the top edge, the track's floor or border at the bottom centre.
        EXPECT_LT(Distance(picture.Pixel(2, 0), enviro->skyBox.skyColors[0]), 0.15f);
        const uint8_t* bottom = picture.Pixel(n / 2, n - 1);
        // Either of the track's colours may fall on this pixel, so the nearer one counts.
        EXPECT_LT(
            std::min(Distance(bottom, enviro->groundColor), Distance(bottom, enviro->groundBorderColor)),
            0.3f);
    }
    const Painted a = Paint(day);
    const Painted b = Paint(night);
    // Distance compares bytes with a colour, so the second picture's pixel is first turned into a
    // colour by dividing by 255.
    EXPECT_GT(
        Distance(a.Pixel(32, 10), engine::Color(b.Pixel(32, 10)[0] / 255.0f, b.Pixel(32, 10)[1] / 255.0f,
                                                b.Pixel(32, 10)[2] / 255.0f, 1.0f)),
        0.5f)
        << "two environments give two pictures";
}

// Three stars start at a share of 0.9 and two at 0.6: 9/10 gives 3, 89/100 gives 2, 6/10 gives 2
// and 59/100 gives 1. A level without heads gives full marks instead of dividing by zero, and
// shares below 0 or above 1 stay within one to three stars.
TEST(WinStars, CountTheShareOfHeadsBrushedRightAndNeverFallBelowOne) {
    struct Case {
        int32_t cleaned;
        int32_t total;
        int stars;
    };
    for (const Case& c : {Case{0, 0, 3}, Case{9, 10, 3}, Case{89, 100, 2}, Case{6, 10, 2}, Case{59, 100, 1},
                          Case{0, 7, 1}, Case{12, 10, 3}, Case{-3, 10, 1}}) {
        EXPECT_EQ(WinStars::StarsFor(c.cleaned, c.total), c.stars) << c.cleaned << "/" << c.total;
    }
}

// The name is the icon's name without its "icon_" prefix, in capitals, followed by a word for the
// kind, so icon_pirate on a cannon reads PIRATE CANNON. The kind's word can differ from the type's
// name: ZombieHead reads MONSTER.
TEST(ItemPreviewIcon, NamesAnItemByItsPictureAndKind) {
    struct Case {
        UnlockableContentType type;
        const char* icon;
        const char* name;
    };
    for (const Case& c : {Case{UnlockableContentType::Cannon, "icon_pirate", "PIRATE CANNON"},
                          Case{UnlockableContentType::ToothBrush, "icon_gold", "GOLD BRUSH"},
                          Case{UnlockableContentType::ZombieHead, "icon_mummy", "MUMMY MONSTER"},
                          Case{UnlockableContentType::ToothBrush, "", "BRUSH"}}) {
        UnlockableContent item;
        item.unlockableContentType = c.type;
        item.icon = c.icon;
        EXPECT_EQ(ItemPreviewIcon::NameOf(&item), c.name);
    }
    // A null item is a valid argument and must not be dereferenced.
    EXPECT_EQ(ItemPreviewIcon::NameOf(nullptr), "");
}
