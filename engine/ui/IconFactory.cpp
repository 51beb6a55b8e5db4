/*
 * Draws the icons from distance functions and serves them as sprites of one shared atlas. Draw
 * picks a paint routine by icon, and the routine layers fills into an IconPainter; for the
 * outlined icons the ink silhouette goes first, then the colours and highlights, since a later
 * fill covers an earlier one. Get and Atlas both go through Icons, which reserves a place per icon
 * on its first call and gives the atlas bitmap a painter that runs Draw later. The order of the
 * Icon enum ties the names, the sprite slots and that painter's loop together.
 */
#include "engine/ui/IconFactory.h"

#include "engine/ui/IconPainter.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

using V = Vector2;
using P = IconPainter;

const Color kInk = Color::FromHex(0x241C40);
// In design units, so the outline keeps its proportion to the icon at any pixel size.
constexpr float kOutline = 10.0f;
const Color kShine{1.0f, 1.0f, 1.0f, 0.55f};

// Distances are negative inside, so the smaller of two is negative as soon as a point is inside
// either shape.
float Union(float a, float b) {
    return std::min(a, b);
}
// The larger distance is negative only where both are, which also lets a plain expression such as
// 134 - p.y act as a half-plane that cuts a shape.
float Intersect(float a, float b) {
    return std::max(a, b);
}

// Ten corners, 36 degrees apart and counter-clockwise, alternate between the outer and inner
// radius. The first is at 90 degrees, so with y up one tip points straight up.
std::vector<V> StarPoints(const V& center, float outer, float inner) {
    std::vector<V> points;
    for (int i = 0; i < 10; ++i) {
        float angle = math::kPi * 0.5f + static_cast<float>(i) * math::kPi / 5.0f;
        float r = i % 2 == 0 ? outer : inner;
        points.push_back(center + V(std::cos(angle), std::sin(angle)) * r);
    }
    return points;
}

// Paints the silhouette grown by the outline width in ink, the shape's colours go on top of it.
void Outline(P& g, const P::Shape& silhouette) {
    // Subtracting the width moves the zero line outward: a point 6 units outside the silhouette
    // gives 6 - 10 = -4 and is inked. Fill evaluates the shape before it returns, so the lambdas
    // may capture locals by reference.
    g.Fill([&](const V& p) { return silhouette(p) - kOutline; }, P::Everything(), kInk);
}

void PaintGem(P& g) {
    const std::vector<V> outline = {{34, 160}, {82, 212}, {174, 212}, {222, 160}, {128, 34}};
    Outline(g, [&](const V& p) { return P::Polygon(p, outline); });
    struct Facet {
        std::vector<V> points;
        unsigned color;
    };
    // The six facets tile the outline polygon and reuse its corners, so a corner moved in one list
    // must move in the other. At a pixel centred on a shared edge each facet covers half, which
    // lets a quarter of the ink show and draws a thin line between facets.
    const Facet facets[] = {
        {{{34, 160}, {82, 212}, {104, 160}}, 0x7DE8FF},
        {{{82, 212}, {174, 212}, {152, 160}, {104, 160}}, 0xC9F7FF},
        {{{174, 212}, {222, 160}, {152, 160}}, 0x3FC9EF},
        {{{34, 160}, {104, 160}, {128, 34}}, 0x4FD6F7},
        {{{104, 160}, {152, 160}, {128, 34}}, 0x22B3E6},
        {{{152, 160}, {222, 160}, {128, 34}}, 0x1188C8},
    };
    // The bounds limit the work to the pixels near the facet; the margin of 2 leaves room for its
    // smoothed edge.
    for (const Facet& f : facets)
        g.Fill([&](const V& p) { return P::Polygon(p, f.points); }, P::Bounds(f.points, 2),
               Color::FromHex(f.color));
    g.Fill(
        [](const V& p) {
            return P::Segment(p, {62, 168}, {82, 192}, 6);
        },
        {50, 156, 46, 48}, Color(1, 1, 1, 0.9f));
    g.Fill([](const V& p) { return P::Circle(p, {100, 198}, 5); }, {90, 188, 20, 20}, Color(1, 1, 1, 0.9f));
}

void PaintStar(P& g) {
    const std::vector<V> points = StarPoints({128, 118}, 100, 44);
    // Taking 8 off the distance grows the star and rounds its tips. The top tip at y 218 reaches
    // 226 in colour, and the ink around it reaches 236, still inside the 256 unit picture.
    auto star = [&](const V& p) { return P::Polygon(p, points) - 8.0f; };
    Outline(g, star);
    g.Fill(star, P::Everything(), P::Vertical(Color::FromHex(0xFFA414), Color::FromHex(0xFFE45C), 30, 220));
    const std::vector<V> inner = StarPoints({128, 122}, 56, 25);
    // The margin of the bounds (6) has to stay above the growth of the shape (4), or the rounded
    // tips would be cut off.
    g.Fill([&](const V& p) { return P::Polygon(p, inner) - 4.0f; }, P::Bounds(inner, 6),
           Color(1.0f, 0.95f, 0.6f, 0.55f));
    g.Fill([](const V& p) { return P::Segment(p, {92, 150}, {104, 166}, 6); }, {80, 138, 36, 40}, kShine);
}

void PaintPadlock(P& g) {
    const V center(128, 146);
    // Above the centre this is half a ring, 50 in radius and 15 to either side of that line. Below
    // it two straight legs continue from the ring's ends, at x 78 and 178, which is 128 minus and
    // plus 50.
    auto shackle = [&](const V& p) {
        if (p.y >= center.y)
            return std::abs(glm::length(p - center) - 50.0f) - 15.0f;
        return Union(P::Segment(p, {78, 100}, {78, 146}, 15), P::Segment(p, {178, 100}, {178, 146}, 15));
    };
    auto body = [](const V& p) { return P::Box(p, {128, 84}, {86, 64}, 24); };
    Outline(g, [&](const V& p) { return Union(shackle(p), body(p)); });
    g.Fill(shackle, P::Everything(),
           P::Vertical(Color::FromHex(0x8C98AC), Color::FromHex(0xE6ECF4), 100, 212));
    // Painted after the shackle so that it hides the lower ends of the legs, which reach down to y
    // 85 while the body's top is at 148.
    g.Fill(body, P::Everything(), P::Vertical(Color::FromHex(0xF09A18), Color::FromHex(0xFFD45A), 20, 148));
    g.Fill(
        [](const V& p) {
            return Union(P::Circle(p, {128, 98}, 17), P::Box(p, {128, 72}, {8, 20}, 4));
        },
        {100, 44, 56, 76}, Color::FromHex(0x5A3510));
    g.Fill([](const V& p) { return P::Segment(p, {66, 124}, {96, 124}, 6); }, {54, 112, 54, 24}, kShine);
}

void PaintVideo(P& g) {
    auto frame = [](const V& p) { return P::Box(p, {128, 128}, {108, 80}, 34); };
    Outline(g, frame);
    g.Fill(frame, P::Everything(), P::Vertical(Color::FromHex(0xE2304C), Color::FromHex(0xFF7086), 48, 208));
    const std::vector<V> play = {{112, 96}, {112, 160}, {166, 128}};
    // The triangle is grown by 10 to round its corners, and the bounds margin of 12 leaves room
    // for that.
    g.Fill([&](const V& p) { return P::Polygon(p, play) - 10.0f; }, P::Bounds(play, 12), Color(1, 1, 1, 1));
    g.Fill([](const V& p) { return P::Segment(p, {52, 180}, {70, 192}, 6); }, {40, 168, 42, 36}, kShine);
}

void PaintChest(P& g) {
    // The half-plane keeps the part of the rounded box above y 134, which gives the lid a flat
    // underside. The body reaches up to 142 and is painted later, so the two overlap without a
    // gap.
    auto lid = [](const V& p) { return Intersect(P::Box(p, {128, 164}, {104, 42}, 34), 134.0f - p.y); };
    auto body = [](const V& p) { return P::Box(p, {128, 84}, {104, 58}, 16); };
    auto chest = [&](const V& p) { return Union(lid(p), body(p)); };
    Outline(g, chest);
    g.Fill(lid, P::Everything(), P::Vertical(Color::FromHex(0xB8642A), Color::FromHex(0xE3904A), 134, 206));
    g.Fill(body, P::Everything(), P::Vertical(Color::FromHex(0x8A461C), Color::FromHex(0xC26E30), 26, 142));
    g.Fill(
        [&](const V& p) {
            // The seam's box is wider than the chest (110 against 104 to a side), and the
            // intersection trims it to the silhouette so that it does not spill over the outline.
            return Intersect(P::Box(p, {128, 138}, {110, 5}, 0), chest(p));
        },
        P::Everything(), Color(kInk.r, kInk.g, kInk.b, 0.6f));
    // Two metal bands, mirrored about x 128. Their boxes run past the chest at top and bottom and
    // are cut by its silhouette, so they follow the lid's rounded top.
    for (float x : {58.0f, 198.0f})
        g.Fill(
            [&](const V& p) {
                return Intersect(P::Box(p, {x, 116}, {12, 100}, 3), chest(p));
            },
            {x - 16, 10, 32, 210}, P::Vertical(Color::FromHex(0xE0A020), Color::FromHex(0xFFDC66), 26, 206));
    auto plate = [](const V& p) { return P::Box(p, {128, 126}, {24, 30}, 8); };
    // The plate gets its own ink border, 5 units wide. Both fills share bounds that hold the grown
    // plate, x 99 to 157 and y 91 to 161.
    g.Fill([&](const V& p) { return plate(p) - 5.0f; }, {96, 88, 64, 76}, kInk);
    g.Fill(plate, {96, 88, 64, 76}, P::Vertical(Color::FromHex(0xE0A020), Color::FromHex(0xFFE27A), 96, 156));
    g.Fill(
        [](const V& p) {
            return Union(P::Circle(p, {128, 132}, 8), P::Box(p, {128, 118}, {4, 9}, 2));
        },
        {112, 104, 32, 40}, Color::FromHex(0x5A3510));
    g.Fill(
        [](const V& p) {
            return P::Segment(p, {56, 190}, {104, 194}, 5);
        },
        {44, 180, 72, 26}, Color(1, 1, 1, 0.35f));
}

void PaintTrophy(P& g) {
    // A rim box joined to the part of a circle below y 196. The circle ends at y 100, inside the
    // stem, whose top is at 106.
    auto bowl = [](const V& p) {
        return Union(P::Box(p, {128, 196}, {76, 14}, 6),
                     Intersect(P::Circle(p, {128, 176}, 76), p.y - 196.0f));
    };
    // Two rings cut by vertical lines at x 66 and 190, which keeps their outer parts. The bowl is
    // painted after them and covers the cut ends.
    auto handles = [](const V& p) {
        float left = Intersect(std::abs(glm::length(p - V(58, 164)) - 30.0f) - 10.0f, p.x - 66.0f);
        float right = Intersect(std::abs(glm::length(p - V(198, 164)) - 30.0f) - 10.0f, 190.0f - p.x);
        return Union(left, right);
    };
    auto stem = [](const V& p) { return P::Box(p, {128, 82}, {16, 24}, 4); };
    auto base = [](const V& p) { return P::Box(p, {128, 44}, {60, 18}, 8); };
    Outline(g, [&](const V& p) { return Union(Union(bowl(p), handles(p)), Union(stem(p), base(p))); });
    // One gradient over the full height, y 26 to 210, is shared by all four parts, so the shading
    // runs on across their joints.
    P::Paint gold = P::Vertical(Color::FromHex(0xE08C10), Color::FromHex(0xFFDE5C), 26, 210);
    g.Fill(handles, P::Everything(), gold);
    g.Fill(stem, P::Everything(), gold);
    g.Fill(base, P::Everything(), gold);
    g.Fill(bowl, P::Everything(), gold);
    g.Fill(
        [](const V& p) {
            return P::Box(p, {128, 44}, {32, 7}, 3);
        },
        {90, 30, 76, 28}, Color::FromHex(0xB86E08));
    const std::vector<V> emblem = StarPoints({128, 160}, 28, 12);
    g.Fill([&](const V& p) { return P::Polygon(p, emblem) - 2.0f; }, P::Bounds(emblem, 4),
           Color::FromHex(0xFFF3B0));
    g.Fill([](const V& p) { return P::Segment(p, {82, 186}, {88, 150}, 6); }, {70, 138, 30, 60}, kShine);
}

// Builds one tooth on the positive x axis and folds every point into its sector, so the cost does
// not grow with the number of teeth. The result is disc or tooth, minus a hole of radius 30.
float GearShape(const V& p) {
    V q = p - V(128, 128);
    constexpr int kTeeth = 8;
    float step = 2.0f * math::kPi / kTeeth;
    // Index of the nearest tooth. A point at 100 degrees gives 100 / 45 = 2.2, rounded to 2, and
    // is turned back by 90 degrees to 10 degrees, where it is measured against the one tooth.
    float k = std::round(std::atan2(q.y, q.x) / step);
    float a = -k * step;
    V r(q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a));
    float tooth = P::Box(r, {88, 0}, {22, 19}, 6);
    float body = glm::length(q) - 78.0f;
    // Negating the distance to a circle turns it inside out, so the intersection keeps what lies
    // outside the hole.
    return Intersect(Union(body, tooth), -(glm::length(q) - 30.0f));
}

void PaintGear(P& g) {
    Outline(g, GearShape);
    g.Fill(GearShape, P::Everything(),
           P::Vertical(Color::FromHex(0x74839B), Color::FromHex(0xC9D3E0), 18, 238));
    g.Fill(
        [](const V& p) {
            return Intersect(std::abs(glm::length(p - V(128, 128)) - 54.0f) - 7.0f, GearShape(p));
        },
        P::Everything(), Color(1, 1, 1, 0.3f));
}

float ArrowRightShape(const V& p) {
    // Static because this function runs for every sampled pixel, and building the vector there
    // would allocate each time.
    static const std::vector<V> head = {{130, 66}, {130, 190}, {204, 128}};
    // The head, grown by 6, starts at x 124 and the shaft ends at 140, so they overlap and merge
    // into one silhouette.
    return Union(P::Box(p, {90, 128}, {50, 22}, 8), P::Polygon(p, head) - 6.0f);
}

void PaintArrow(P& g, int direction) {
    // direction: 0 right, 1 left, 2 up; the right arrow sampled through a mirror or a quarter turn.
    auto shape = [direction](const V& p) {
        V d = p - V(128, 128);
        if (direction == 1)
            d.x = -d.x;
        else if (direction == 2)
            d = V(d.y, -d.x);
        return ArrowRightShape(V(128, 128) + d);
    };
    Outline(g, shape);
    g.Fill(shape, P::Everything(), P::Vertical(Color::FromHex(0xD2DCEA), Color(1, 1, 1, 1), 50, 206));
}

void PaintCheck(P& g) {
    auto check = [](const V& p) {
        // Both strokes use the corner (104, 86) as an end point, so their round ends fuse into a
        // smooth joint.
        return Union(P::Segment(p, {58, 134}, {104, 86}, 24), P::Segment(p, {104, 86}, {200, 186}, 24));
    };
    Outline(g, check);
    g.Fill(check, P::Everything(), P::Vertical(Color::FromHex(0x2EA84A), Color::FromHex(0x74E474), 60, 210));
}

void PaintCross(P& g) {
    auto cross = [](const V& p) {
        return Union(P::Segment(p, {70, 70}, {186, 186}, 24), P::Segment(p, {70, 186}, {186, 70}, 24));
    };
    Outline(g, cross);
    g.Fill(cross, P::Everything(), P::Vertical(Color::FromHex(0xD22838), Color::FromHex(0xFF6E6E), 46, 210));
}

void PaintCoin(P& g) {
    auto rim = [](const V& p) { return P::Circle(p, {128, 128}, 104); };
    Outline(g, rim);
    g.Fill(rim, P::Everything(), P::Vertical(Color::FromHex(0xD98210), Color::FromHex(0xFFC83A), 24, 232));
    // The face has radius 78 on a rim of 104, which leaves a darker ring 26 units wide.
    g.Fill(
        [](const V& p) {
            return P::Circle(p, {128, 128}, 78);
        },
        {48, 48, 160, 160}, P::Vertical(Color::FromHex(0xFFC93E), Color::FromHex(0xFFE888), 50, 206));
    const std::vector<V> star = StarPoints({128, 124}, 46, 20);
    g.Fill([&](const V& p) { return P::Polygon(p, star) - 3.0f; }, P::Bounds(star, 5),
           Color::FromHex(0xE59A16));
    g.Fill([](const V& p) { return P::Segment(p, {74, 160}, {92, 184}, 7); }, {60, 146, 46, 52}, kShine);
}

void PaintCircle(P& g) {
    // Plain white without an ink outline; a radius of 124 leaves 4 units free on each side for the
    // smoothed edge.
    g.Fill([](const V& p) { return P::Circle(p, {128, 128}, 124); }, P::Everything(), Color(1, 1, 1, 1));
}

// Twelve wedges around the centre; white, fading out toward the rim.
void PaintRays(P& g) {
    constexpr int kWedges = 12;
    constexpr float kHalfAngle = 0.16f; // radians of half a wedge
    const V center(128, 128);
    auto wedges = [=](const V& p) {
        const V d = p - center;
        const float step = 6.28318531f / static_cast<float>(kWedges);
        float angle = std::atan2(d.y, d.x);
        // Folds the angle to the nearest wedge's centre line, leaving at most half a step, 0.26
        // radians, to either side. With a half-angle of 0.16 a wedge fills about three fifths of
        // its step.
        angle -= step * std::round(angle / step);
        // Distance from the wedge's two edges, in design units at this radius.
        const float radius = glm::length(d);
        // An angle times the radius is an arc length, which turns the angular difference into the
        // distance Fill needs for smoothing. The lower limit of 1 keeps the factor from reaching
        // zero at the centre.
        const float edge = (std::abs(angle) - kHalfAngle) * std::max(radius, 1.0f);
        return std::max(edge, radius - 126.0f);
    };
    g.Fill(wedges, P::Everything(), [=](const V& p) {
        // Solid to two thirds of the radius, then fading to nothing at the rim.
        const float t = std::clamp((glm::length(p - center) / 126.0f - 0.65f) / 0.35f, 0.0f, 1.0f);
        // Squaring makes the fade drop quickly at first: at radius 104 t is about 0.5 and the
        // alpha about 0.25.
        return Color(1, 1, 1, (1.0f - t) * (1.0f - t));
    });
}

} // namespace

std::string_view IconFactory::Name(Icon icon) {
    // The entries must follow the order of the enum. A new icon without a name here would get an
    // empty string, because the array's size comes from Icon::Count.
    static constexpr std::array<std::string_view, static_cast<size_t>(Icon::Count)> kNames = {
        "Gem",        "Star",    "Padlock", "Video", "Chest", "Trophy", "Gear", "ArrowLeft",
        "ArrowRight", "ArrowUp", "Check",   "Cross", "Coin",  "Circle", "Rays"};
    size_t index = static_cast<size_t>(icon);
    // Icon::Count and anything beyond it answer "?" instead of reading past the array.
    return index < kNames.size() ? kNames[index] : "?";
}

std::vector<uint8_t> IconFactory::Draw(Icon icon, int pixels) {
    IconPainter painter(pixels);
    // There is no default, so a compiler can warn when a new icon lacks a case. A value outside
    // the enum matches nothing and returns a fully transparent picture.
    switch (icon) {
    case Icon::Gem:
        PaintGem(painter);
        break;
    case Icon::Star:
        PaintStar(painter);
        break;
    case Icon::Padlock:
        PaintPadlock(painter);
        break;
    case Icon::Video:
        PaintVideo(painter);
        break;
    case Icon::Chest:
        PaintChest(painter);
        break;
    case Icon::Trophy:
        PaintTrophy(painter);
        break;
    case Icon::Gear:
        PaintGear(painter);
        break;
    case Icon::ArrowLeft:
        PaintArrow(painter, 1);
        break;
    case Icon::ArrowRight:
        PaintArrow(painter, 0);
        break;
    case Icon::ArrowUp:
        PaintArrow(painter, 2);
        break;
    case Icon::Check:
        PaintCheck(painter);
        break;
    case Icon::Cross:
        PaintCross(painter);
        break;
    case Icon::Coin:
        PaintCoin(painter);
        break;
    case Icon::Rays:
        PaintRays(painter);
        break;
    case Icon::Circle:
    case Icon::Count:
        PaintCircle(painter);
        break;
    }
    return painter.Pixels();
}

namespace {

struct SharedIcons {
    SpriteAtlas atlas{2048, 1024, 8};
    // Indexed by the Icon value. An entry may be null: the painter skips it and Get hands it on as
    // it is.
    std::array<std::shared_ptr<const Sprite>, static_cast<size_t>(Icon::Count)> sprites;
};

// Both statics are initialised once, in this order, on the first call. The lambdas name the static
// icons directly; calling Icons() from the first one would re-enter an initialisation still in
// progress.
SharedIcons& Icons() {
    static SharedIcons icons;
    static const bool reserved = [] {
        for (size_t i = 0; i < icons.sprites.size(); ++i) {
            Icon icon = static_cast<Icon>(i);
            icons.sprites[i] = icons.atlas.Reserve(std::string(IconFactory::Name(icon)),
                                                   IconFactory::kIconPixels, IconFactory::kIconPixels);
        }
        // Painting every icon takes a good part of a start-up; it waits until the atlas's pixels are
        // first read (the first frame drawn), so a headless run never pays for it.
        icons.atlas.bitmap()->SetPainter([](Bitmap&) {
            for (size_t i = 0; i < icons.sprites.size(); ++i) {
                if (!icons.sprites[i])
                    continue;
                std::vector<uint8_t> pixels =
                    IconFactory::Draw(static_cast<Icon>(i), IconFactory::kIconPixels);
                icons.atlas.Blit(*icons.sprites[i], pixels.data(), true);
            }
        });
        return true;
    }();
    (void)reserved;
    return icons;
}

} // namespace

std::shared_ptr<const Sprite> IconFactory::Get(Icon icon) {
    size_t index = static_cast<size_t>(icon);
    // Checked before Icons() is called, so a bad value neither sets up the atlas nor indexes the
    // array.
    if (index >= static_cast<size_t>(Icon::Count))
        return nullptr;
    return Icons().sprites[index];
}

// Goes through Icons as well, so the sprites have their places even when Get has not been called
// yet.
const SpriteAtlas& IconFactory::Atlas() {
    return Icons().atlas;
}

} // namespace engine
