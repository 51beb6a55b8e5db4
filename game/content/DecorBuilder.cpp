/*
 * Builds the scenery of a theme out of primitive meshes and the shared palette in
 * ContentMaterials. Small prop functions each assemble one object under a parent transform, mostly
 * through a node of its own so that the parts use local coordinates. BuildBackdrop lays the
 * horizon ring first and then adds the theme's far shapes, while BuildSideProps walks down the
 * track and puts one prop on each side per step. Random offsets come from generators with fixed
 * seeds, so a theme is laid out the same way each time it is built.
 */
#include "game/content/DecorBuilder.h"

#include "engine/core/Random.h"
#include "engine/render/MeshFactory.h"
#include "game/Helpers/AutoRotate.h"
#include "game/content/Bobbing.h"
#include "game/content/ContentMaterials.h"
#include "game/content/ModelKit.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using engine::MeshFactory;
using engine::Vector3;
using Theme = DecorBuilder::Theme;

// The beak and eyes lie toward local +z, so the yaw of 160 degrees makes the duck look mostly
// toward -z and a little toward +x. The body's half height is 0.6 * 0.8 = 0.48 around y = 0.5,
// which leaves it resting almost exactly on the ground before the uniform scale s is applied.
void Duck(engine::Transform* p, const Vector3& at, float s) {
    engine::Transform* d = &ModelKit::Node("Duck", p, at, {0, 160, 0}, Vector3(s))->transform();
    ModelKit::Part("Body", d, MeshFactory::Sphere(0.6f, 20, 14), ContentMaterials::Glossy(0xffd93b),
                   {0, 0.5f, 0}, {}, {1.0f, 0.8f, 1.3f});
    ModelKit::Part("Head", d, MeshFactory::Sphere(0.38f, 18, 12), ContentMaterials::Glossy(0xffd93b),
                   {0, 1.1f, 0.45f});
    ModelKit::Part("Beak", d, MeshFactory::Sphere(0.18f, 12, 8), ContentMaterials::Glossy(0xff8a3b),
                   {0, 1.02f, 0.82f}, {}, {1.2f, 0.5f, 1.0f});
    for (int side = -1; side <= 1; side += 2)
        ModelKit::Part("Eye", d, MeshFactory::Sphere(0.07f, 8, 6), ContentMaterials::Toon(0x1a1426),
                       {static_cast<float>(side) * 0.17f, 1.2f, 0.75f});
}

// The parts are stacked from the ground up: the body spans y 0 to 1.6, the pump 1.6 to 2.1, and
// the nozzle sits at the pump's top, pushed sideways so that it sticks out.
void Bottle(engine::Transform* p, const Vector3& at, unsigned color) {
    engine::Transform* b = &ModelKit::Node("Bottle", p, at)->transform();
    ModelKit::Part("Body", b, MeshFactory::RoundedBox({0.9f, 1.6f, 0.6f}, 0.3f, 3),
                   ContentMaterials::Glossy(color), {0, 0.8f, 0});
    ModelKit::Part("Pump", b, MeshFactory::Cylinder(0.12f, 0.5f, 10), ContentMaterials::Glossy(0xffffff),
                   {0, 1.85f, 0});
    ModelKit::Part("Nozzle", b, MeshFactory::RoundedBox({0.45f, 0.12f, 0.14f}, 0.05f, 2),
                   ContentMaterials::Glossy(0xffffff), {0.15f, 2.1f, 0});
}

// h is the length of the stick, not the full height. The candy's centre is 0.5 above the stick's
// end and its radius is 0.75, so the stick reaches 0.25 into it and no gap shows.
void Lollipop(engine::Transform* p, const Vector3& at, unsigned color, float h) {
    engine::Transform* l = &ModelKit::Node("Lollipop", p, at)->transform();
    ModelKit::Part("Stick", l, MeshFactory::Cylinder(0.08f, h, 10), ContentMaterials::Glossy(0xffffff),
                   {0, h * 0.5f, 0});
    ModelKit::Part("Candy", l, MeshFactory::Sphere(0.75f, 22, 14), ContentMaterials::Glossy(color),
                   {0, h + 0.5f, 0}, {}, {1, 1, 0.35f});
    // The candy is flattened to a half depth of about 0.26, so a ring at z = 0.2 lies partly sunk
    // in its +z face. The 90 degree turn about x stands the ring up to face along z.
    ModelKit::Part("Swirl", l, MeshFactory::Torus(0.45f, 0.1f, 22, 8), ContentMaterials::Glossy(0xffffff),
                   {0, h + 0.5f, 0.2f}, {90, 0, 0});
}

// A single part needs no node of its own, so it hangs straight from the parent and takes the
// position itself. The flat side of the hemisphere is at the origin, hence no lift is needed to
// stand it on the ground.
void Gumdrop(engine::Transform* p, const Vector3& at, unsigned color) {
    ModelKit::Part("Gumdrop", p, MeshFactory::Hemisphere(0.7f, 20, 8), ContentMaterials::Glossy(color, 0.7f),
                   at, {}, {1, 1.3f, 1});
}

void Palm(engine::Transform* p, const Vector3& at, float h) {
    engine::Transform* t = &ModelKit::Node("Palm", p, at)->transform();
    for (int i = 0; i < 5; ++i)
        ModelKit::Part("Trunk", t, MeshFactory::Cylinder(0.22f - 0.02f * static_cast<float>(i), h / 5.0f, 12),
                       ContentMaterials::Toon(i % 2 ? 0xc99a5a : 0xb5844a),
                       {0.08f * static_cast<float>(i), h / 10.0f + h / 5.0f * static_cast<float>(i), 0});
    for (int i = 0; i < 6; ++i) {
        // Each leaf hangs from a pivot turned by another 60 degrees, so the same local offset and
        // tilt serve all six and they fan out around the crown. The pivot's x of 0.4 follows the
        // trunk's lean, whose top segment is at 0.32.
        engine::Transform* leaf =
            &ModelKit::Node("LeafPivot", t, {0.4f, h, 0}, {0, static_cast<float>(i) * 60.0f, 0})->transform();
        ModelKit::Part("Leaf", leaf, MeshFactory::Capsule(0.22f, 2.0f, 10, 4),
                       ContentMaterials::ToonShaded(0x5fd36b, 0x3a8a5a), {0, -0.2f, 0.9f}, {70, 0, 0},
                       {1.0f, 1.0f, 0.35f});
    }
    ModelKit::Part("Coconut", t, MeshFactory::Sphere(0.2f, 10, 8), ContentMaterials::Toon(0x7a4a2a),
                   {0.5f, h - 0.2f, 0.2f});
}

void SandCastle(engine::Transform* p, const Vector3& at) {
    engine::Transform* c = &ModelKit::Node("SandCastle", p, at)->transform();
    // One material is fetched and reused by the keep, roof and towers so that they look alike;
    // only the flag has its own.
    auto sand = ContentMaterials::ToonShaded(0xf5d58a, 0xd9a86a, 0.3f);
    ModelKit::Part("Keep", c, MeshFactory::Cylinder(0.6f, 1.2f, 16), sand, {0, 0.6f, 0});
    ModelKit::Part("Top", c, MeshFactory::Cone(0.65f, 0.6f, 16), sand, {0, 1.5f, 0});
    for (int side = -1; side <= 1; side += 2)
        ModelKit::Part("Tower", c, MeshFactory::Cylinder(0.35f, 0.8f, 12), sand,
                       {static_cast<float>(side) * 0.9f, 0.4f, 0});
    ModelKit::Part("Flag", c, MeshFactory::RoundedBox({0.35f, 0.22f, 0.03f}, 0.02f, 1),
                   ContentMaterials::Glossy(0xff6b6b), {0.18f, 2.0f, 0});
}

void BeachBall(engine::Transform* p, const Vector3& at) {
    engine::Transform* b = &ModelKit::Node("BeachBall", p, at)->transform();
    ModelKit::Part("Ball", b, MeshFactory::Sphere(0.55f, 20, 14), ContentMaterials::Glossy(0xffffff),
                   {0, 0.55f, 0});
    const unsigned bands[] = {0xff6b6b, 0x4fc3f7, 0xffd36b};
    // A hoop looks the same after half a turn, so yaws of 0, 60 and 120 degrees spread three of
    // them evenly. Their outer radius is 0.5 + 0.08 = 0.58, just beyond the ball's 0.55, which
    // lets the bands show on the surface.
    for (int i = 0; i < 3; ++i)
        ModelKit::Part("Band", b, MeshFactory::Torus(0.5f, 0.08f, 22, 6), ContentMaterials::Glossy(bands[i]),
                       {0, 0.55f, 0}, {0, static_cast<float>(i) * 60.0f, 90});
}

void Lamp(engine::Transform* p, const Vector3& at) {
    engine::Transform* l = &ModelKit::Node("Lamp", p, at)->transform();
    ModelKit::Part("Pole", l, MeshFactory::Cylinder(0.1f, 3.0f, 10), ContentMaterials::Glossy(0x2a2f5a),
                   {0, 1.5f, 0});
    ModelKit::Part("Light", l, MeshFactory::Sphere(0.4f, 16, 12), ContentMaterials::Unlit(0xfff3a0),
                   {0, 3.2f, 0});
    // A faint unlit shell with a larger radius around the same centre as the light gives the halo.
    // It must stay wider than the light's 0.4 or it would disappear inside it.
    ModelKit::Part("Glow", l, MeshFactory::Sphere(0.75f, 16, 12),
                   ContentMaterials::Transparent(0xfff3a0, 0.25f, false), {0, 3.2f, 0});
}

void Mushroom(engine::Transform* p, const Vector3& at, unsigned cap) {
    engine::Transform* m = &ModelKit::Node("Mushroom", p, at)->transform();
    ModelKit::Part("Stem", m, MeshFactory::Cylinder(0.22f, 0.8f, 12), ContentMaterials::Toon(0xe8e0ff),
                   {0, 0.4f, 0});
    ModelKit::Part("Cap", m, MeshFactory::Hemisphere(0.6f, 18, 8), ContentMaterials::Unlit(cap),
                   {0, 0.75f, 0}, {}, {1, 0.8f, 1});
    // A step of 2.1 radians is about 120 degrees, so the three dots stand evenly around the cap.
    for (int i = 0; i < 3; ++i)
        ModelKit::Part("Dot", m, MeshFactory::Sphere(0.09f, 8, 6), ContentMaterials::Unlit(0xffffff),
                       {std::cos(static_cast<float>(i) * 2.1f) * 0.32f, 1.12f,
                        std::sin(static_cast<float>(i) * 2.1f) * 0.32f});
}

// Lies in the local xy plane and is flattened along z, so it reads as a star only when seen along
// z. The five arms are pivots turned 72 degrees apart, each with the same cone pushed out along
// its own y.
void Star(engine::Transform* p, const Vector3& at, float s, unsigned color) {
    engine::Transform* st = &ModelKit::Node("Star", p, at, {}, Vector3(s))->transform();
    for (int i = 0; i < 5; ++i) {
        engine::Transform* arm =
            &ModelKit::Node("Arm", st, {}, {0, 0, static_cast<float>(i) * 72.0f})->transform();
        ModelKit::Part("Point", arm, MeshFactory::Cone(0.3f, 0.9f, 6), ContentMaterials::Unlit(color),
                       {0, 0.55f, 0}, {}, {1, 1, 0.4f});
    }
    ModelKit::Part("Core", st, MeshFactory::Sphere(0.35f, 10, 8), ContentMaterials::Unlit(color), {}, {},
                   {1, 1, 0.4f});
}

// The puffs all have z = 0, so the cloud is a flat cluster meant to be seen along z. The scale s
// applies to the spacing as well as to the size of the puffs.
void Cloud(engine::Transform* p, const Vector3& at, float s, unsigned color) {
    engine::Transform* c = &ModelKit::Node("Cloud", p, at, {}, Vector3(s))->transform();
    const Vector3 puffs[] = {
        {0, 0, 0}, {1.1f, -0.2f, 0}, {-1.1f, -0.25f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.4f, 0}};
    for (const Vector3& puff : puffs)
        ModelKit::Part("Puff", c, MeshFactory::Sphere(0.9f, 18, 12),
                       ContentMaterials::ToonShaded(color, 0xd8c8ff, 0.3f), puff);
}

// The horizon all around the brush: a ground disc in the surroundings' colour out to a ring of low
// rounded hills (foam mounds, candy hills, islands or night hills), so every camera, the finishers'
// included, sees the ground meet the sky behind something and never a bare edge.
void HorizonRing(engine::Transform* r, Theme theme) {
    // near and far colour the two rows of hills, and each also serves as the other's shadow tint.
    // caps switches the tops on; when it is off, cap still supplies the colour of the night
    // windows.
    struct Look {
        unsigned near, far, cap;
        bool caps;
    };
    // The starting value is the bathroom look, which is why that case below changes nothing.
    Look look{0x8fd0ff, 0xb8e2ff, 0xffffff, true};
    switch (theme) {
    case Theme::Candy:
        look = {0xff8fc6, 0xc9a2ff, 0xfff4fa, true};
        break;
    case Theme::Beach:
        look = {0xf2cf86, 0xe9c27a, 0x5fcf6b, true};
        break;
    case Theme::Night:
        look = {0x2f3478, 0x454c9a, 0xfff0a0, false};
        break;
    case Theme::Bathroom:
        break;
    }
    // The disc is 0.1 thick and centred at y = -0.65, so its top is at -0.6, exactly where the
    // hills stand. Its radius of 110 must stay beyond the outer hills, whose centres reach 96 and
    // whose half depth is 6.
    ModelKit::Part("HorizonGround", r, MeshFactory::Cylinder(110.0f, 0.1f, 64),
                   ContentMaterials::Toon(DecorBuilder::OuterColor(theme), 0.0f), {0, -0.65f, 0});
    // Both meshes have radius 1 and get their size from the part's scale, so one mesh serves all
    // hills and the scale values are half widths and full heights.
    auto hill = MeshFactory::Hemisphere(1.0f, 20, 8);
    auto cap = MeshFactory::Hemisphere(1.0f, 16, 6);
    auto nearMaterial = ContentMaterials::ToonShaded(look.near, look.far, 0.25f);
    auto farMaterial = ContentMaterials::ToonShaded(look.far, look.near, 0.2f);
    auto capMaterial = theme == Theme::Night ? ContentMaterials::Unlit(look.cap)
                                             : ContentMaterials::ToonShaded(look.cap, look.far, 0.2f);
    // The seed differs per theme, for example 5 for Bathroom and 36 for Candy. Adding, removing or
    // reordering a Range call in the loops below shifts every later draw and so reshapes the rest
    // of the ring.
    engine::Random random(static_cast<uint64_t>(theme) * 31u + 5u);
    for (int layer = 0; layer < 2; ++layer) {
        // At radius 80, 22 hills stand about 23 units apart and are 22 to 36 wide, so neighbours
        // mostly overlap. The outer row has fewer hills but makes them wider and taller, so that
        // they show above and between the near ones.
        const int count = layer == 0 ? 22 : 18;
        const float radius = layer == 0 ? 80.0f : 92.0f;
        for (int i = 0; i < count; ++i) {
            // The jitter is at most 0.3 of a step either way, so two neighbours stay at least 0.4
            // of a step apart and keep their order around the ring.
            const float angle = (static_cast<float>(i) + random.Range(-0.3f, 0.3f)) /
                                static_cast<float>(count) * 2.0f * engine::math::kPi;
            const float d = radius + random.Range(-4.0f, 4.0f);
            // Sine for x and cosine for z match the yaw used below: angle 0 lies on +z, and local
            // +z then points away from the centre at every angle. The windows rely on this to find
            // the inner face.
            const Vector3 at{std::sin(angle) * d, -0.6f, std::cos(angle) * d};
            const float width = random.Range(11.0f, 18.0f) * (layer == 0 ? 1.0f : 1.3f);
            const float height = random.Range(3.5f, 7.5f) * (layer == 0 ? 1.0f : 1.4f);
            const float yaw = angle * engine::math::kRad2Deg;
            engine::Transform* mound = &ModelKit::Node("Hill", r, at, {0, yaw, 0})->transform();
            ModelKit::Part("Body", mound, hill, layer == 0 ? nearMaterial : farMaterial, {}, {},
                           {width, height, 6.0f});
            // Only every second near hill gets a cap, 11 of the 22. It starts at 0.78 of the
            // height and is 0.32 tall, so it rises to 1.1 times the hill and covers the top.
            if (look.caps && layer == 0 && i % 2 == 0) {
                // Foam or icing on the top, or the green of an island.
                ModelKit::Part("Cap", mound, cap, capMaterial, {0, height * 0.78f, 0}, {},
                               {width * 0.42f, height * 0.32f, 2.6f});
            } else if (theme == Theme::Night && layer == 0) {
                // Lit windows of far houses.
                for (int w = 0; w < 3; ++w) {
                    // On the hill's face toward the track (its local -z).
                    const float x = random.Range(-0.4f, 0.4f), y = random.Range(0.2f, 0.5f);
                    // Solves the unit sphere for z and scales it by the hill's half depth of 6, so
                    // that the window sits on the curved surface. For x = 0.3 and y = 0.4 the root
                    // is 0.866 and z is about -5.2. With the present ranges the value under the
                    // root is at least 0.59; the max keeps it valid if they are widened. The 6
                    // must match the depth in the hill's scale.
                    const float z = -6.0f * std::sqrt(std::max(0.0f, 1.0f - x * x - y * y));
                    ModelKit::Part("Window", mound, MeshFactory::Box(Vector3(1.0f)), capMaterial,
                                   {x * width, y * height, z}, {}, {0.6f, 0.8f, 0.3f});
                }
            }
        }
    }
}

} // namespace

// HorizonRing paints its disc with this colour, so ground coloured through the same function runs
// into the horizon without a seam. Bathroom leaves the switch and takes the last return.
unsigned DecorBuilder::OuterColor(Theme theme) {
    switch (theme) {
    case Theme::Candy:
        return 0xffe3f1;
    case Theme::Beach:
        return 0x7fd8f0;
    case Theme::Night:
        return 0x2a2f6a;
    case Theme::Bathroom:
        break;
    }
    return 0xe6f4ff;
}

// Looks for the theme's word anywhere in the name, case included, and the first test that matches
// wins: a name holding both "Candy" and "Beach" gives Candy. An empty name gives Bathroom.
DecorBuilder::Theme DecorBuilder::ThemeOf(std::string_view decorName) {
    if (decorName.find("Candy") != std::string_view::npos)
        return Theme::Candy;
    if (decorName.find("Beach") != std::string_view::npos)
        return Theme::Beach;
    if (decorName.find("Night") != std::string_view::npos)
        return Theme::Night;
    return Theme::Bathroom;
}

// Adds children to root and removes none, so a second call on the same root would stack a second
// backdrop on the first. Apart from the ring, the shapes stand far down -z, at roughly z = -48 to
// -75.
void DecorBuilder::BuildBackdrop(engine::GameObject& root, Theme theme) {
    engine::Transform* r = &root.transform();
    HorizonRing(r, theme);
    switch (theme) {
    case Theme::Bathroom:
        for (int i = 0; i < 7; ++i) {
            const float x = -22.0f + 7.0f * static_cast<float>(i);
            // Seven bubbles run from x = -22 to 20. The remainders break up the row: (i * 5) % 3
            // gives 0, 2, 1, 0, 2, 1, 0, so the heights go 10, 18, 14 and repeat, while the radius
            // cycles through 1.0, 1.4 and 1.8.
            engine::MeshRenderer* bubble = ModelKit::Part(
                "SoapBubble", r, MeshFactory::Sphere(1.0f + 0.4f * static_cast<float>(i % 3), 24, 16),
                ContentMaterials::Transparent(0xd9f2ff, 0.45f),
                {x, 10.0f + 4.0f * static_cast<float>((i * 5) % 3),
                 -48.0f - 3.0f * static_cast<float>(i % 2)});
            auto* bob = bubble->gameObject().AddComponent<Bobbing>();
            bob->height = 0.6f;
            // Periods of 3, 4 and 5 with a different phase for each bubble keep them from moving
            // in step.
            bob->period = 3.0f + static_cast<float>(i % 3);
            bob->phase = 0.13f * static_cast<float>(i);
        }
        break;
    case Theme::Candy:
        for (int i = 0; i < 5; ++i)
            Cloud(r,
                  {-24.0f + 12.0f * static_cast<float>(i), 12.0f + 3.0f * static_cast<float>(i % 2), -55.0f},
                  2.2f, i % 2 ? 0xffd6ec : 0xfff0fa);
        break;
    case Theme::Beach:
        ModelKit::Part("Sun", r, MeshFactory::Sphere(5.0f, 28, 18), ContentMaterials::Unlit(0xfff0a0),
                       {14.0f, 16.0f, -70.0f});
        // The glow's centre is half a unit behind the sun's, but its radius of 7.5 still encloses
        // the whole sun of radius 5. Move both together.
        ModelKit::Part("SunGlow", r, MeshFactory::Sphere(7.5f, 28, 18),
                       ContentMaterials::Transparent(0xffe27a, 0.3f, false), {14.0f, 16.0f, -70.5f});
        for (int i = 0; i < 3; ++i)
            Cloud(r,
                  {-20.0f + 14.0f * static_cast<float>(i), 11.0f + 2.0f * static_cast<float>(i % 2), -58.0f},
                  1.8f, 0xffffff);
        break;
    case Theme::Night:
        ModelKit::Part("Moon", r, MeshFactory::Sphere(4.0f, 28, 18), ContentMaterials::Unlit(0xfff6d0),
                       {-14.0f, 15.0f, -70.0f});
        // A slightly smaller dark sphere, nearer by 1.5 and shifted right and up, covers part of
        // the moon and leaves a crescent at the lower left when seen from the track.
        ModelKit::Part("MoonShade", r, MeshFactory::Sphere(3.6f, 28, 18), ContentMaterials::Unlit(0x3a3f8a),
                       {-12.4f, 16.0f, -68.5f});
        for (int i = 0; i < 12; ++i) {
            // Each star has its own generator seeded from its index, so changing the number of
            // stars leaves the existing ones where they are. Every third star, starting with the
            // first, is bluish.
            engine::Random random(static_cast<uint64_t>(i) + 3u);
            Star(r, {random.Range(-30.0f, 30.0f), random.Range(9.0f, 24.0f), random.Range(-75.0f, -55.0f)},
                 random.Range(0.5f, 1.1f), i % 3 ? 0xfff3a0 : 0xbfe0ff);
        }
        break;
    }
}

// Rows start at z = 2 and go down in steps of 7 while z is above -length. A length of 20 gives
// rows at 2, -5, -12 and -19, so eight props; a length of 0 still gives one row. The draws don't
// depend on length, so a longer track begins with the same props as a shorter one.
void DecorBuilder::BuildSideProps(engine::Transform* parent, Theme theme, float length, float halfWidth) {
    engine::Random random(static_cast<uint64_t>(theme) * 101u + 7u);
    const float spacing = 7.0f;
    int index = 0;
    for (float z = 2.0f; z > -length; z -= spacing, ++index) {
        for (int side = -1; side <= 1; side += 2) {
            const float s = static_cast<float>(side);
            // The prop's centre stays 2.2 to 4.0 outside the track's edge. The 2.2 has to cover
            // the prop's own half width, for example 1.25 for a sand castle with its towers.
            const float x = s * (halfWidth + 2.2f + random.Range(0.0f, 1.8f));
            const Vector3 at{x, 0.0f, z + random.Range(-2.0f, 2.0f)};
            // The right side is one step ahead of the left, so the two props of a row never share
            // a pick: row 0 has 0 and 1, row 1 has 1 and 2, row 2 has 2 and 0, and then it
            // repeats.
            const int pick = (index + (side > 0 ? 1 : 0)) % 3;
            switch (theme) {
            case Theme::Bathroom:
                if (pick == 0)
                    Duck(parent, at, 1.3f);
                else if (pick == 1)
                    Bottle(parent, at, index % 2 ? 0x7fd3ff : 0xff9ecf);
                else
                    ModelKit::Part("Tile", parent, MeshFactory::RoundedBox({1.6f, 1.6f, 1.6f}, 0.25f, 3),
                                   ContentMaterials::Glossy(index % 2 ? 0xffffff : 0xbfe6ff),
                                   at + Vector3(0, 0.8f, 0), {0, 15.0f * s, 0});
                break;
            case Theme::Candy:
                if (pick == 0)
                    Lollipop(parent, at, index % 2 ? 0xff5fa2 : 0x8f7aff, 2.2f + random.Range(0.0f, 1.0f));
                else
                    Gumdrop(parent, at, pick == 1 ? 0x7afff0 : 0xffd36b);
                break;
            case Theme::Beach:
                if (pick == 0)
                    Palm(parent, at, 4.0f + random.Range(0.0f, 1.5f));
                else if (pick == 1)
                    SandCastle(parent, at);
                else
                    BeachBall(parent, at);
                break;
            case Theme::Night:
                if (pick == 0)
                    Lamp(parent, at);
                else
                    Mushroom(parent, at, pick == 1 ? 0x7afff0 : 0xff7ad9);
                break;
            }
        }
    }
}

} // namespace game
