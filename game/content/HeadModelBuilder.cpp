/*
 * Assembles cartoon heads from merged primitive shapes and returns pointers to the parts that
 * gameplay code switches or moves. BuildCommon does the work for both kinds of head: it fetches
 * the skin mesh with its blend shapes, the hair and horn mesh and the tooth rows, then hangs eyes
 * and mouth from a tilted Face node. Track heads also get dirt, tongue, animator and a brushing
 * surface, and Build adds the effects on top; finisher row heads stop earlier. Full meshes are
 * kept in static caches by key and shared between heads, while coarser copies are made on demand
 * through CachedLevels. Shapes are placed in one face frame and sized in multiples of the radius.
 */
#include "game/content/HeadModelBuilder.h"

#include "engine/render/BlobShadow.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLod.h"
#include "game/content/ContentMaterials.h"
#include "game/content/EffectBuilder.h"
#include "game/content/MeshCombiner.h"
#include "game/content/ModelKit.h"
#include "game/gameplay/GameLayers.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace game {

namespace {

using engine::Color;
using engine::MeshFactory;
using engine::Vector3;

// Height of the head's centre in radii. At radius 1 the sphere spans -0.08 to 1.92, so its
// underside sinks slightly below the root's origin. SurfaceHeight and the Face node depend on the
// same value.
constexpr float kCenterHeight = 0.92f;
constexpr unsigned kGum = 0xf28aa0;
constexpr unsigned kCavity = 0x5a1f3a;
constexpr unsigned kTongue = 0xff9ab8;
constexpr unsigned kDirt = 0x9a8a3c;
constexpr unsigned kTeethNeutral = 0xf6f0dc;

using MeshBuild = std::function<std::shared_ptr<engine::Mesh>(float tolerance)>;

// The levels of detail of a combined mesh, made once per `key` from its builder (the full mesh at
// tolerance 0, coarser ones above).
const std::vector<engine::MeshLodLevel>& CachedLevels(const std::string& key, const MeshBuild& build) {
    // Head, dressing and teeth share this map, so callers put a prefix on the key; the head and
    // dressing keys of one style would otherwise be equal. Entries are never removed, and std::map
    // keeps references to its elements valid when others are added, so the returned reference can
    // be held.
    static std::map<std::string, std::vector<engine::MeshLodLevel>> chains;
    if (auto it = chains.find(key); it != chains.end())
        return it->second;
    // Tolerance 0 goes through the mesh function's own cache, so this yields the mesh the renderer
    // already has rather than a second full copy.
    const std::shared_ptr<engine::Mesh> full = build(0.0f);
    return chains.emplace(key, engine::MeshLod::Chain(*full, build)).first->second;
}

// Gives the colour that turns `base` into `over` when the two are multiplied, so parts with
// different colours can share one material. A channel of 0.4 over 0.8 gives 0.5. The divisor is at
// least 0.05, so a black base can't divide by zero. The result stops at 1.6, so a part much
// brighter than its base comes out darker than asked: 0.9 over 0.3 gives 1.6, which multiplies
// back to 0.48.
Color Ratio(unsigned over, unsigned base) {
    const Color a = Color::FromHex(over);
    const Color b = Color::FromHex(base);
    auto div = [](float x, float y) { return std::min(1.6f, x / std::max(y, 0.05f)); };
    return {div(a.r, b.r), div(a.g, b.g), div(a.b, b.b), 1.0f};
}

// Placement in the head's face frame: origin at the head centre, +z out of the face, +y toward the
// top of the head.
struct Face {
    // Holds a rotation and a translation but no scale, so shapes and positions have to carry the
    // radius themselves.
    engine::Matrix4 frame;
    float radius;
    // Takes `p` in model units, while Surface takes its inputs in radii and returns model units.
    // Positions written out by hand are therefore multiplied by R before they come here.
    engine::Matrix4 At(const Vector3& p, const Vector3& euler = {},
                       const Vector3& scale = Vector3(1.0f)) const {
        return frame * MeshCombiner::Trs(p, euler, scale);
    }
    // A point on the face's surface at (x, y) in radius units, pushed out by `lift`.
    Vector3 Surface(float x, float y, float lift = 0.0f) const {
        // Height of the unit sphere over (x, y): the mouth at (0, -0.3) gets sqrt(0.91), about
        // 0.954. Points outside the unit circle are clamped to 0 instead of giving NaN. `lift`
        // acts straight along z rather than along the surface normal, and a negative value sinks
        // the point into the head.
        const float z = std::sqrt(std::max(0.0f, 1.0f - x * x - y * y));
        return Vector3(x, y, z + lift) * radius;
    }
};

Face MakeFace(float radius) {
    Face face;
    face.radius = radius;
    // Must equal the transform of the Face node in BuildCommon. Lips, brows and hair are baked
    // into meshes with this frame, while eyes, teeth and tongue hang from that node, so changing
    // only one of the two would pull the features apart.
    face.frame =
        MeshCombiner::Trs({0, radius * kCenterHeight, 0}, {HeadModelBuilder::kFaceTilt, 0, 0}, Vector3(1.0f));
    return face;
}

std::shared_ptr<engine::Material> TeethNeutral() {
    static std::shared_ptr<engine::Material> material;
    if (!material) {
        // Cloned before it is changed, so the two properties go on this copy and not on the
        // material that Glossy returned. The copy is made once and then shared by the teeth of all
        // heads built here.
        material = ContentMaterials::Glossy(kTeethNeutral, 0.35f)->Clone();
        material->SetColor("_DirtColor", Color::FromHex(0xe3d59a));
        material->SetFloat("_Clean", 0.0f);
    }
    return material;
}

// Tooth shapes of the rows, in the mouth's frame (x across, y up the face, z out of it).
void AddTooth(MeshCombiner& mesh, size_t sub, float x, float y, float w, float h, float R, bool down,
              bool sharp) {
    // `y` is the root of the tooth at the gum, and the shape is centred half its height away from
    // it. An upper tooth with y = 0.07 and h = 0.14 is centred at 0 and ends at -0.07.
    const float sign = down ? -1.0f : 1.0f;
    if (sharp) {
        // A cone has a point, so it is turned over for an upper row; the box looks the same either
        // way up and needs no turn.
        mesh.Add(*MeshFactory::Cone(w * 0.5f * R, h * R, 10), sub, {x * R, (y + sign * h * 0.5f) * R, 0.0f},
                 {0, 0, down ? 180.0f : 0.0f});
    } else {
        mesh.Add(*MeshFactory::RoundedBox({w * R, h * R, 0.1f * R}, 0.03f * R, 2), sub,
                 {x * R, (y + sign * h * 0.5f) * R, 0.0f});
    }
}

// Row variants: 0..2. `upper` rows hang down from the top gum; lower rows stand up from the bottom gum.
std::string TeethRowKey(float R, int variant, bool upper, bool monster, bool fangs, bool overlay) {
    // Holds each input that changes the mesh except the tolerance. At radius 1, a human top row of
    // variant 0 gives "1.000000/0uh" and the bottom row of variant 1 for a fanged monster gives
    // "1.000000/1lmf". Style colours are absent because the mesh doesn't use them, which lets
    // heads of equal radius and kind share their rows.
    return std::to_string(R) + "/" + std::to_string(variant) + (upper ? "u" : "l") + (monster ? "m" : "h") +
           (fangs ? "f" : "") + (overlay ? "o" : "");
}

// `tolerance` > 0 builds a coarser copy for a level of detail (not cached here).
std::shared_ptr<engine::Mesh> TeethRow(float R, int variant, bool upper, bool monster, bool fangs,
                                       bool overlay, float tolerance = 0.0f) {
    static std::map<std::string, std::shared_ptr<engine::Mesh>> cache;
    const std::string key = TeethRowKey(R, variant, upper, monster, fangs, overlay);
    // Coarser copies neither read nor fill the cache, otherwise a reduced mesh could be handed out
    // as the full one.
    if (tolerance <= 0.0f)
        if (auto it = cache.find(key); it != cache.end())
            return it->second;
    MeshCombiner mesh("TeethRow", tolerance);
    const float gumY = upper ? 0.1f : -0.1f;
    // Slot 0 is the gum, or the dirt overlay in the finisher rows (then the gum joins the teeth).
    const size_t teeth = 1;
    const size_t gum = overlay ? 1 : 0;
    mesh.Add(*MeshFactory::RoundedBox({0.56f * R, 0.07f * R, 0.13f * R}, 0.03f * R, 2), gum,
             {0, gumY * R, -0.01f * R}, {}, Vector3(1.0f), overlay ? Ratio(kGum, 0xffffff) : Color());
    const bool down = upper;
    // Teeth are rooted 0.03 from the gum's centre line. The gum is 0.07 high, so in an upper row
    // its lower edge is at 0.065 while the teeth start at 0.07; the overlap of 0.005 keeps a gap
    // from showing between them.
    const float y = gumY + (upper ? -0.03f : 0.03f);
    struct T {
        // Centre across the mouth, width and height, in radii and before the 1.3 scale of the
        // Mouth node.
        float x, w, h;
        bool sharp;
    };
    // In each group below, a variant other than 0 or 1 takes the last layout.
    std::vector<T> row;
    if (!monster) {
        if (upper) {
            if (variant == 0)
                row = {{-0.18f, 0.11f, 0.12f, false},
                       {-0.06f, 0.11f, 0.14f, false},
                       {0.06f, 0.11f, 0.14f, false},
                       {0.18f, 0.11f, 0.12f, false}};
            else if (variant == 1)
                row = {{-0.2f, 0.09f, 0.09f, false},
                       {-0.065f, 0.14f, 0.19f, false},
                       {0.075f, 0.14f, 0.19f, false},
                       {0.21f, 0.09f, 0.09f, false}};
            else
                row = {{-0.2f, 0.085f, 0.1f, false},
                       {-0.1f, 0.085f, 0.12f, false},
                       {0.1f, 0.085f, 0.12f, false},
                       {0.2f, 0.085f, 0.1f, false},
                       {0.0f, 0.07f, 0.08f, false}};
        } else {
            if (variant == 0)
                row = {{-0.15f, 0.1f, 0.1f, false},
                       {-0.05f, 0.1f, 0.11f, false},
                       {0.05f, 0.1f, 0.11f, false},
                       {0.15f, 0.1f, 0.1f, false}};
            else if (variant == 1)
                row = {
                    {-0.14f, 0.12f, 0.1f, false}, {0.0f, 0.12f, 0.11f, false}, {0.14f, 0.12f, 0.1f, false}};
            else
                row = {{-0.2f, 0.08f, 0.09f, false},
                       {-0.1f, 0.08f, 0.1f, false},
                       {0.1f, 0.08f, 0.1f, false},
                       {0.2f, 0.08f, 0.09f, false}};
        }
    } else {
        if (upper) {
            if (variant == 0)
                row = {{-0.2f, 0.1f, 0.2f, true},
                       {-0.06f, 0.11f, 0.11f, false},
                       {0.06f, 0.11f, 0.11f, false},
                       {0.2f, 0.1f, 0.2f, true}};
            else if (variant == 1)
                row = {{-0.19f, 0.1f, 0.16f, true},
                       {-0.065f, 0.1f, 0.13f, true},
                       {0.065f, 0.1f, 0.13f, true},
                       {0.19f, 0.1f, 0.16f, true}};
            else
                row = {{-0.15f, 0.13f, 0.15f, true}, {0.0f, 0.13f, 0.18f, true}, {0.15f, 0.13f, 0.15f, true}};
            // Fangs lengthen only the outer teeth of a monster's top row: variant 0 goes from 0.2
            // to 0.26 at x = 0.2, and variant 1 from 0.16 to 0.26 at x = 0.19. Variant 2 stays as
            // it is, because its outer teeth sit at exactly 0.15 and the test is strict. Human
            // rows and bottom rows ignore the flag.
            if (fangs)
                for (T& t : row)
                    if (std::fabs(t.x) > 0.15f) {
                        t.sharp = true;
                        t.h = 0.26f;
                    }
        } else {
            if (variant == 0)
                row = {{-0.2f, 0.1f, 0.18f, true},
                       {-0.05f, 0.1f, 0.09f, false},
                       {0.05f, 0.1f, 0.09f, false},
                       {0.2f, 0.1f, 0.18f, true}};
            else if (variant == 1)
                row = {{-0.16f, 0.1f, 0.1f, false},
                       {-0.05f, 0.1f, 0.11f, false},
                       {0.06f, 0.1f, 0.11f, false},
                       {0.17f, 0.1f, 0.1f, false}};
            else
                row = {{-0.14f, 0.12f, 0.14f, true}, {0.0f, 0.12f, 0.12f, true}, {0.14f, 0.12f, 0.14f, true}};
        }
    }
    for (const T& t : row)
        AddTooth(mesh, teeth, t.x, y, t.w, t.h, R, down, t.sharp);
    if (overlay) {
        // The overlay is the same teeth, a touch larger, drawn in slot 0 with a murky transparent film.
        MeshCombiner film("TeethFilm", tolerance);
        // The film keeps the root of each tooth, so the extra height goes toward the tip: a tooth
        // 0.14 high gets a film of about 0.151. The extra width is spread over both sides.
        for (const T& t : row)
            AddTooth(film, 0, t.x, y, t.w * 1.12f, t.h * 1.08f, R, down, t.sharp);
        auto filmMesh = film.Build();
        // Film and box teeth have the same depth, so without this small step forward their front
        // faces would lie in one plane and flicker.
        mesh.Add(*filmMesh, 0, {0, 0, 0.006f * R});
    }
    auto built = mesh.Build();
    built->RecalculateBounds();
    if (tolerance <= 0.0f)
        cache[key] = built;
    return built;
}

// `tolerance` > 0 builds a coarser copy for a level of detail, with the same blend shapes (not cached here).
std::shared_ptr<engine::Mesh> HeadMesh(const HeadStyle& style, const Face& face, float tolerance = 0.0f) {
    static std::map<std::string, std::shared_ptr<engine::Mesh>> cache;
    // Shape and tints come from the whole style, but only its name and the radius are in the key.
    // Two styles with the same name and radius would therefore get the same mesh.
    const std::string key = style.name + "/" + std::to_string(face.radius);
    if (tolerance <= 0.0f)
        if (auto it = cache.find(key); it != cache.end())
            return it->second;
    const float R = face.radius;
    MeshCombiner mesh("HeadMesh", tolerance);
    mesh.AddMatrix(*MeshFactory::Sphere(R, 40, 28), 0, face.At({}));
    // The vertex counts taken here and below record which range belongs to which feature, for the
    // blend shapes at the end. They rely on the parts staying in the order in which they are
    // added, and are taken afresh for each tolerance because a coarser part can have a different
    // count.
    const size_t headEnd = mesh.vertexCount();

    // Lips around the mouth.
    const Vector3 mouth = face.Surface(0.0f, -0.3f, -0.03f);
    const size_t lipsStart = mesh.vertexCount();
    // The quarter turn makes the ring face out of the head. Scaling comes before the turn, so 1.2
    // widens the mouth and 0.82, on the ring's own z, flattens it vertically.
    mesh.AddMatrix(*MeshFactory::Torus(0.34f * R, 0.06f * R, 32, 10), 0,
                   face.At(mouth, {90, 0, 0}, {1.2f, 1.0f, 0.82f}), Ratio(style.lipColor, style.skin));
    const size_t lipsEnd = mesh.vertexCount();

    // Cheeks and nose.
    const size_t cheeksStart = mesh.vertexCount();
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.52f * static_cast<float>(side);
        mesh.AddMatrix(*MeshFactory::Sphere(0.17f * R, 14, 10), 0,
                       face.At(face.Surface(x, -0.1f, -0.09f), {}, {1, 0.7f, 0.5f}),
                       style.monster ? Ratio(style.skinShadow, style.skin) : Ratio(0xff9aa8, style.skin));
    }
    const size_t cheeksEnd = mesh.vertexCount();
    // Added after the cheek range is closed and before the brow range opens, so the nose stays
    // still in both expressions. Monsters have none.
    if (!style.monster)
        mesh.AddMatrix(*MeshFactory::Sphere(0.12f * R, 14, 10), 0, face.At(face.Surface(0.0f, 0.05f, 0.02f)),
                       Ratio(style.skinShadow, style.skin));

    // Eyebrows.
    const size_t browsStart = mesh.vertexCount();
    for (int side = -1; side <= 1; side += 2) {
        // A one-eyed head gets a single brow: the second pass is skipped, and the first draws it
        // at x = 0 with length 0.55 instead of at -0.36 with length 0.3.
        if (style.eyeCount == 1 && side > 0)
            continue;
        const float x = style.eyeCount == 1 ? 0.0f : 0.36f * static_cast<float>(side);
        const float length = style.eyeCount == 1 ? 0.55f : 0.3f;
        mesh.AddMatrix(*MeshFactory::Capsule(0.045f * R, length * R, 10, 4), 0,
                       face.At(face.Surface(x, 0.58f, 0.0f), {0, 0, 90}),
                       Ratio(style.monster ? 0x2e2440 : style.hairColor, style.skin));
    }
    const size_t browsEnd = mesh.vertexCount();

    // Ears.
    if (style.ears) {
        for (int side = -1; side <= 1; side += 2) {
            const float s = static_cast<float>(side);
            // The sign of `s` mirrors the 70 degree lean, so both tips point outward.
            if (style.pointyEars)
                mesh.AddMatrix(*MeshFactory::Cone(0.2f * R, 0.55f * R, 12), 0,
                               face.At({s * 0.95f * R, 0.25f * R, 0.0f}, {0, 0, -s * 70.0f}, {1, 1, 0.5f}));
            else
                mesh.AddMatrix(*MeshFactory::Sphere(0.24f * R, 16, 10), 0,
                               face.At({s * 0.97f * R, 0.0f, -0.05f * R}, {}, {0.45f, 1.0f, 0.75f}));
        }
    }
    auto built = mesh.Build();

    // Blend shapes, authored in the face frame and turned into the mesh's frame.
    const auto& positions = built->positions();
    // The finished vertices already include the tilt and height of the face, so they are taken
    // back into the face frame, where left, right, up and down have their plain meaning.
    const engine::Matrix4 toFace = glm::inverse(face.frame);
    // Blend shape offsets are directions, so only the rotation is applied to them. Using the full
    // matrix would add the height of the head to each offset.
    const glm::mat3 fromFace = glm::mat3(face.frame);
    std::vector<Vector3> happy(positions.size(), Vector3(0.0f));
    std::vector<Vector3> sad(positions.size(), Vector3(0.0f));
    // Dividing by R gives positions in radii, so the limits and weights below hold for any head
    // size; the offsets are multiplied by R again on the way out.
    auto local = [&](size_t i) { return Vector3(toFace * engine::Vector4(positions[i], 1.0f)) / R; };
    const float mouthX = 0.31f;
    for (size_t i = lipsStart; i < lipsEnd; ++i) {
        const Vector3 p = local(i);
        // Weight that is 0 in the middle of the mouth and 1 from |x| = 0.31 outward; halfway, at
        // 0.155, it is 0.25. Squaring keeps the middle nearly still and makes the sides bend in a
        // curve.
        const float corner = std::min(1.0f, (p.x * p.x) / (mouthX * mouthX));
        // Marks the lower lip: -0.3 is the height at which the mouth is centred.
        const float lower = p.y < -0.3f ? 1.0f : 0.0f;
        // The corners rise by 0.14 and the middle of the lower lip drops by 0.05, which curves and
        // opens the smile. The mouth also widens: a vertex at x = 0.31 moves out by about 0.056.
        happy[i] =
            fromFace * (Vector3(p.x * 0.18f, 0.14f * corner - 0.05f * lower * (1.0f - corner), 0.0f) * R);
        // The reverse of the smile: corners fall by 0.15, the middle rises by 0.05 and the mouth
        // narrows by a tenth.
        sad[i] = fromFace * (Vector3(-p.x * 0.1f, -0.15f * corner + 0.05f * (1.0f - corner), 0.0f) * R);
    }
    for (size_t i = cheeksStart; i < cheeksEnd; ++i) {
        happy[i] = fromFace * (Vector3(0.0f, 0.06f, 0.03f) * R);
        sad[i] = fromFace * (Vector3(0.0f, -0.05f, -0.02f) * R);
    }
    for (size_t i = browsStart; i < browsEnd; ++i) {
        const Vector3 p = local(i);
        // Weight that is 1 at the centre line and falls to 0 at |x| = 0.55. In the sad shape the
        // inner ends of the brows rise by up to 0.08 while the outer ends drop by 0.04; near x =
        // 0.36, the middle of a brow, the two almost cancel.
        const float inner = 1.0f - std::min(1.0f, std::fabs(p.x) / 0.55f);
        happy[i] = fromFace * (Vector3(0.0f, 0.07f, 0.01f) * R);
        sad[i] = fromFace * (Vector3(0.0f, (0.12f * inner - 0.04f), 0.0f) * R);
    }
    // The whole head squashes a little when sad.
    for (size_t i = 0; i < headEnd; ++i) {
        // At the crown, y = 1, the sad shape lowers the skin by 0.03, and at the chin it raises it
        // by the same amount. The happy shape instead widens the head by 2 percent. Hair and ears
        // lie outside this range and don't follow.
        const Vector3 p = local(i);
        sad[i] += fromFace * (Vector3(0.0f, -0.03f * p.y, 0.0f) * R);
        happy[i] += fromFace * (Vector3(0.02f * p.x, 0.0f, 0.0f) * R);
    }
    // Each shape has one offset per vertex, zero where nothing moves. Coarser copies add the same
    // two names in the same order, so an expression can carry over when the level of detail
    // changes.
    built->AddBlendShape("Happy", std::move(happy));
    built->AddBlendShape("Sad", std::move(sad));
    if (tolerance <= 0.0f)
        cache[key] = built;
    return built;
}

// Hair, hats, horns and other static dressing in one mesh: submesh 0 hair, 1 horns, 2 accent.
// `tolerance` > 0 builds a coarser copy for a level of detail (not cached here).
std::shared_ptr<engine::Mesh> DressingMesh(const HeadStyle& style, const Face& face, float tolerance = 0.0f) {
    static std::map<std::string, std::shared_ptr<engine::Mesh>> cache;
    // Same text as the key in HeadMesh, which is fine while each function has its own map;
    // CachedLevels needs a prefix to tell them apart.
    const std::string key = style.name + "/" + std::to_string(face.radius);
    if (tolerance <= 0.0f)
        if (auto it = cache.find(key); it != cache.end())
            return it->second;
    const float R = face.radius;
    MeshCombiner mesh("HeadDressing", tolerance);
    // A cap of hair over the top and back of the head, leaving the face free.
    auto cap = [&](float size, float tilt) {
        // The negative tilt turns the dome toward the back of the head, and a size just above 1
        // keeps it outside the skin.
        mesh.AddMatrix(*MeshFactory::Hemisphere(R * size, 32, 12), 0, face.At({}, {tilt, 0, 0}));
    };
    switch (style.hair) {
    case HeadStyle::Hair::None:
        break;
    case HeadStyle::Hair::Bob:
        cap(1.07f, -62.0f);
        for (int side = -1; side <= 1; side += 2)
            mesh.AddMatrix(*MeshFactory::Sphere(0.42f * R, 18, 12), 0,
                           face.At({static_cast<float>(side) * 0.82f * R, 0.35f * R, -0.1f * R}, {},
                                   {0.7f, 1.1f, 1.0f}));
        break;
    case HeadStyle::Hair::Bun:
        cap(1.06f, -58.0f);
        mesh.AddMatrix(*MeshFactory::Sphere(0.42f * R, 18, 12), 0, face.At({0, 1.12f * R, -0.15f * R}));
        mesh.AddMatrix(*MeshFactory::Torus(0.28f * R, 0.07f * R, 20, 8), 2,
                       face.At({0, 0.9f * R, -0.1f * R}));
        break;
    case HeadStyle::Hair::Pigtails:
        cap(1.06f, -60.0f);
        for (int side = -1; side <= 1; side += 2) {
            const float s = static_cast<float>(side);
            // Lies outside the head sphere on purpose; the smaller accent ball that follows sits
            // between it and the scalp like a hair tie.
            mesh.AddMatrix(*MeshFactory::Sphere(0.36f * R, 16, 12), 0,
                           face.At({s * 1.05f * R, 0.75f * R, -0.2f * R}));
            mesh.AddMatrix(*MeshFactory::Sphere(0.13f * R, 12, 8), 2,
                           face.At({s * 0.86f * R, 0.62f * R, -0.1f * R}));
        }
        break;
    case HeadStyle::Hair::Curly:
        cap(1.04f, -60.0f);
        for (int i = 0; i < 9; ++i) {
            // Spreads nine curls evenly over an arc from -1.25 to 1.25 radians, 0.3125 apart, with
            // the fifth at the top of the head.
            const float a = -1.25f + 2.5f * static_cast<float>(i) / 8.0f;
            mesh.AddMatrix(*MeshFactory::Sphere(0.27f * R, 14, 10), 0,
                           face.At({std::sin(a) * 0.95f * R, std::cos(a) * 0.82f * R, 0.05f * R}));
        }
        break;
    case HeadStyle::Hair::Spiky:
        cap(1.05f, -62.0f);
        for (int i = 0; i < 5; ++i) {
            // Five spikes from -0.9 to 0.9 radians. The factor 57 below turns radians into
            // approximate degrees, so the last spike leans about 51 degrees and each points away
            // from the head.
            const float a = -0.9f + 1.8f * static_cast<float>(i) / 4.0f;
            mesh.AddMatrix(*MeshFactory::Cone(0.2f * R, 0.6f * R, 10), 0,
                           face.At({std::sin(a) * 0.8f * R, std::cos(a) * 0.95f * R, -0.05f * R},
                                   {-20.0f, 0, -a * 57.0f}));
        }
        break;
    case HeadStyle::Hair::SunHat:
        cap(1.04f, -60.0f);
        mesh.AddMatrix(*MeshFactory::Cylinder(1.55f * R, 0.06f * R, 36), 2,
                       face.At({0, 0.62f * R, -0.05f * R}, {-8, 0, 0}));
        mesh.AddMatrix(*MeshFactory::Hemisphere(0.8f * R, 28, 10), 2,
                       face.At({0, 0.62f * R, -0.05f * R}, {-8, 0, 0}));
        // The hat band goes into slot 1 and so takes the style's horn colour, while brim and crown
        // use the accent colour.
        mesh.AddMatrix(*MeshFactory::Torus(0.8f * R, 0.07f * R, 28, 8), 1,
                       face.At({0, 0.68f * R, -0.05f * R}, {-8, 0, 0}));
        break;
    case HeadStyle::Hair::NightCap:
        cap(1.04f, -60.0f);
        mesh.AddMatrix(*MeshFactory::Cone(0.82f * R, 1.5f * R, 24), 2,
                       face.At({0, 1.25f * R, -0.2f * R}, {-25, 0, -15}));
        mesh.AddMatrix(*MeshFactory::Torus(0.8f * R, 0.12f * R, 28, 8), 1,
                       face.At({0, 0.62f * R, -0.05f * R}, {-25, 0, -15}));
        // The bobble has its own fixed position near the tip of the tilted cone, so a change to
        // the cone's height or angles needs a matching change here.
        mesh.AddMatrix(*MeshFactory::Sphere(0.2f * R, 14, 10), 1, face.At({0.35f * R, 2.0f * R, -0.55f * R}));
        break;
    case HeadStyle::Hair::Beard:
        cap(1.05f, -64.0f);
        // The strong negative lift sinks the centre of the beard: the surface at y = -0.72 has z
        // of about 0.694, and the shape sits at about 0.344, so only its outer part shows around
        // the chin.
        mesh.AddMatrix(*MeshFactory::Sphere(0.55f * R, 22, 14), 0,
                       face.At(face.Surface(0.0f, -0.72f, -0.35f), {}, {1.2f, 0.6f, 0.7f}));
        // Two moustache halves, tilted 15 degrees from level in opposite directions so that their
        // outer ends turn up.
        for (int side = -1; side <= 1; side += 2)
            mesh.AddMatrix(*MeshFactory::Capsule(0.07f * R, 0.3f * R, 10, 4), 0,
                           face.At(face.Surface(static_cast<float>(side) * 0.13f, -0.13f, 0.02f),
                                   {0, 0, 90.0f + static_cast<float>(side) * 15.0f}));
        break;
    }

    const float s = 1.0f;
    switch (style.horns) {
    case HeadStyle::Horns::None:
        break;
    case HeadStyle::Horns::Pair:
        // Multiplying both the position and the 28 degree lean by the side mirrors the pair, with
        // each horn leaning outward.
        for (int side = -1; side <= 1; side += 2)
            mesh.AddMatrix(*MeshFactory::Cone(0.22f * R, 0.85f * R, 14), 1,
                           face.At({static_cast<float>(side) * 0.55f * R * s, 0.92f * R, 0.1f * R},
                                   {15, 0, -static_cast<float>(side) * 28.0f}));
        break;
    case HeadStyle::Horns::Single:
        mesh.AddMatrix(*MeshFactory::Cone(0.2f * R, 0.7f * R, 14), 1,
                       face.At({0, 1.05f * R, 0.15f * R}, {20, 0, 0}));
        break;
    case HeadStyle::Horns::Curly:
        for (int side = -1; side <= 1; side += 2) {
            const float sd = static_cast<float>(side);
            mesh.AddMatrix(*MeshFactory::Torus(0.24f * R, 0.09f * R, 20, 8), 1,
                           face.At({sd * 0.85f * R, 0.72f * R, 0.0f}, {0, 90, 0}));
            mesh.AddMatrix(*MeshFactory::Cone(0.09f * R, 0.3f * R, 10), 1,
                           face.At({sd * 0.85f * R, 1.02f * R, 0.18f * R}, {40, 0, 0}));
        }
        break;
    case HeadStyle::Horns::Antennae:
        for (int side = -1; side <= 1; side += 2) {
            const float sd = static_cast<float>(side);
            mesh.AddMatrix(*MeshFactory::Cylinder(0.04f * R, 0.7f * R, 8), 1,
                           face.At({sd * 0.35f * R, 1.2f * R, 0.0f}, {0, 0, -sd * 20.0f}));
            // The ball sits on the end of the stalk. Half of the 0.7 length, leaned 20 degrees,
            // adds about 0.12 sideways and 0.33 upward to (0.35, 1.2), which gives roughly (0.47,
            // 1.53). Changing the stalk means working this out again.
            mesh.AddMatrix(*MeshFactory::Sphere(0.14f * R, 12, 8), 2,
                           face.At({sd * 0.47f * R, 1.55f * R, 0.0f}));
        }
        break;
    }
    if (style.bandages) {
        // Three bands cross at different angles: tilts of -72, -50 and -28 degrees with rolls of
        // -12, 0 and 12. The scale comes to about 0.973, so the outer edge of the tube at 1.07
        // ends near 1.04 radii, just proud of the skin.
        for (int i = 0; i < 3; ++i)
            mesh.AddMatrix(
                *MeshFactory::Torus(1.0f * R, 0.07f * R, 36, 8), 2,
                face.At({0, (0.55f - static_cast<float>(i) * 0.05f) * R, 0},
                        {8.0f + 22.0f * static_cast<float>(i) - 80.0f, 0, static_cast<float>(i - 1) * 12.0f},
                        Vector3(std::sqrt(1.0f - 0.3f * 0.3f) * 1.02f)));
    }
    if (style.slime) {
        for (int i = 0; i < 5; ++i) {
            // Five drips from -1.1 to 1.1 radians across the forehead; odd ones are 0.38 long
            // instead of 0.3, so the lower edge looks uneven.
            const float a = -1.1f + 2.2f * static_cast<float>(i) / 4.0f;
            mesh.AddMatrix(
                *MeshFactory::Capsule(0.09f * R, (0.3f + 0.08f * static_cast<float>(i % 2)) * R, 10, 4), 2,
                face.At(face.Surface(std::sin(a) * 0.7f, 0.55f + 0.1f * std::cos(a), -0.02f)));
        }
    }
    if (style.freckles) {
        for (int i = 0; i < 6; ++i) {
            // The first three freckles go to the -x cheek and the last three to the +x cheek, at
            // 0.42, 0.49 and 0.56 from the middle. They are in slot 1 and share the horn colour.
            const float x = (i < 3 ? -1.0f : 1.0f) * (0.42f + 0.07f * static_cast<float>(i % 3));
            mesh.AddMatrix(*MeshFactory::Sphere(0.03f * R, 8, 6), 1,
                           face.At(face.Surface(x, 0.02f - 0.05f * static_cast<float>(i % 2), 0.0f)));
        }
    }
    // Keep three submeshes even when some are empty.
    mesh.AddMatrix(*MeshFactory::Sphere(0.001f, 4, 3), 2, face.At({}));
    auto built = mesh.Build();
    if (tolerance <= 0.0f)
        cache[key] = built;
    return built;
}

// Places the white of the eye directly on the face and the moving parts on a pivot at its centre.
// Turning the pivot swings iris, pupil and glint around the eyeball, and that pivot is what
// `parts` receives.
void BuildEye(HeadParts& parts, engine::Transform* faceNode, const HeadStyle& style, const Face& face,
              float x, float size, bool right) {
    const float R = face.radius;
    const float e = 0.21f * R * size;
    // Larger eyes are set deeper so they don't bulge: size 1 sinks by 0.02, size 1.6 by 0.104.
    const Vector3 at = face.Surface(x, 0.3f, -0.02f - 0.14f * (size - 1.0f));
    ModelKit::Part(right ? "EyeWhiteR" : "EyeWhiteL", faceNode, MeshFactory::Sphere(e, 20, 14),
                   ContentMaterials::Glossy(0xffffff, 0.2f), at);
    engine::GameObject* pivot = ModelKit::Node(right ? "RightEye" : "LeftEye", faceNode, at);
    ModelKit::Part("Iris", &pivot->transform(), MeshFactory::Sphere(e * 0.6f, 16, 10),
                   ContentMaterials::Glossy(style.irisColor, 0.1f), {0, 0, e * 0.62f}, {}, {1, 1, 0.55f});
    ModelKit::Part("Pupil", &pivot->transform(), MeshFactory::Sphere(e * 0.32f, 12, 8),
                   ContentMaterials::Toon(0x1a1426, 0.0f), {0, 0, e * 0.86f}, {}, {1, 1, 0.5f});
    ModelKit::Part("Glint", &pivot->transform(), MeshFactory::Sphere(e * 0.13f, 8, 6),
                   ContentMaterials::Unlit(0xffffff), {e * 0.22f, e * 0.24f, e * 0.95f});
    if (right)
        parts.rightEye = &pivot->transform();
    else
        parts.leftEye = &pivot->transform();
}

// Builds what both kinds of head need. With `finisherRow` set, the result has one tooth row per
// jaw and no dirt, tongue, tongue collider, animator or brush surface, so callers must not count
// on those parts.
HeadParts BuildCommon(engine::GameObject& root, const HeadStyle& style, bool finisherRow) {
    HeadParts parts;
    parts.root = &root;
    const float R = style.radius;
    const Face face = MakeFace(R);

    parts.model = ModelKit::Node("Model", &root.transform());
    engine::Transform* model = &parts.model->transform();
    model->gameObject().AddComponent<engine::BlobShadow>()->radius = 1.15f * R;

    auto skin = ContentMaterials::ToonShaded(style.skin, style.skinShadow, 0.5f);
    engine::GameObject* headObject = ModelKit::Node("HeadMesh", model);
    parts.headSkin = headObject->AddComponent<engine::SkinnedMeshRenderer>(HeadMesh(style, face), skin);
    // Identifies the style in the level-of-detail keys. The callbacks below take copies of it, of
    // the style and of the face, because they can run long after this function has returned.
    const std::string styleKey = style.name + "/" + std::to_string(R);
    // Levels are made when first drawn (never in a game without a window).
    parts.headSkin->SetLodLevels([style, face, styleKey](const engine::Mesh&) {
        return CachedLevels("head/" + styleKey,
                            [&](float tolerance) { return HeadMesh(style, face, tolerance); });
    });

    // The order of the materials must match the submeshes of DressingMesh: hair, horns, accent.
    ModelKit::MultiPart("Dressing", model, DressingMesh(style, face),
                        {ContentMaterials::ToonShaded(style.hairColor, 0x5a4a7a, 0.35f),
                         ContentMaterials::Glossy(style.hornColor, 0.5f),
                         ContentMaterials::Glossy(style.accentColor, 0.5f)})
        ->SetLodLevels([style, face, styleKey](const engine::Mesh&) {
            return CachedLevels("dressing/" + styleKey,
                                [&](float tolerance) { return DressingMesh(style, face, tolerance); });
        });

    // Face features that move live on a node in the face frame.
    engine::GameObject* faceObject =
        ModelKit::Node("Face", model, {0, R * kCenterHeight, 0}, {HeadModelBuilder::kFaceTilt, 0, 0});
    engine::Transform* faceNode = &faceObject->transform();
    if (style.eyeCount == 1) {
        BuildEye(parts, faceNode, style, face, 0.0f, style.eyeSize * 1.6f, true);
        // Both pointers share the single pivot, so code that moves two eyes needs no special case
        // for this head.
        parts.leftEye = parts.rightEye;
    } else {
        // The face looks along +z with +y up, so the head's own right side is at -x.
        BuildEye(parts, faceNode, style, face, -0.36f, style.eyeSize, true);
        BuildEye(parts, faceNode, style, face, 0.36f, style.eyeSize, false);
        if (style.eyeCount >= 3)
            ModelKit::Part("ThirdEye", faceNode, MeshFactory::Sphere(0.13f * R, 14, 10),
                           ContentMaterials::Glossy(0xfff36b, 0.2f), face.Surface(0.0f, 0.62f, 0.02f));
    }

    // The node stretches what hangs from it by 1.3 across and up, so the gum bar of 0.56 radii
    // becomes about 0.73 wide. The lips belong to the head mesh and aren't affected.
    engine::GameObject* mouthObject =
        ModelKit::Node("Mouth", faceNode, face.Surface(0.0f, -0.3f, -0.05f), {}, {1.3f, 1.3f, 1.0f});
    engine::Transform* mouth = &mouthObject->transform();
    ModelKit::Part("Cavity", mouth, MeshFactory::Sphere(0.34f * R, 24, 14),
                   ContentMaterials::Toon(kCavity, 0.1f), {0, 0, -0.02f * R}, {}, {1.18f, 0.82f, 0.3f});

    auto gum = ContentMaterials::ToonShaded(kGum, 0xc9607a, 0.3f);
    for (int row = 0; row < 2; ++row) {
        const bool upper = row == 0;
        for (int variant = 0; variant < 3; ++variant) {
            std::vector<std::shared_ptr<engine::Material>> materials;
            // The materials follow the slots chosen in TeethRow. A finisher row has the dirty film
            // in slot 0 and teeth with tinted gum in slot 1; a track row has the gum in slot 0 and
            // the teeth in slot 1.
            if (finisherRow)
                materials = {ContentMaterials::Transparent(0xa8943e, 0.92f), TeethNeutral()};
            else
                materials = {gum, TeethNeutral()};
            engine::MeshRenderer* teeth = ModelKit::MultiPart(
                std::string(upper ? "TopTeeth" : "BottomTeeth") + std::to_string(variant), mouth,
                TeethRow(R, variant, upper, style.monster, style.fangs, finisherRow), std::move(materials),
                {0, 0, 0.04f * R});
            teeth->SetLodLevels([R, variant, upper, monster = style.monster, fangs = style.fangs,
                                 finisherRow](const engine::Mesh&) {
                return CachedLevels("teeth/" + TeethRowKey(R, variant, upper, monster, fangs, finisherRow),
                                    [&](float tolerance) {
                                        return TeethRow(R, variant, upper, monster, fangs, finisherRow,
                                                        tolerance);
                                    });
            });
            // One row of each kind shows until the head model picks its own.
            teeth->gameObject().SetActive(variant == 0 || finisherRow);
            (upper ? parts.topTeeth : parts.bottomTeeth).push_back(teeth);
            // Leaves only the variant loop, so the bottom jaw still gets its row. A finisher head
            // ends up with one renderer per jaw, a track head with three.
            if (finisherRow)
                break;
        }
    }

    if (!finisherRow) {
        // Dirt blobs around the lips, shown with dirty teeth.
        const Vector3 dirtSpots[] = {
            {-0.33f, -0.2f, 0.0f}, {0.32f, -0.38f, 0.0f}, {0.1f, -0.55f, 0.0f}, {-0.18f, -0.52f, 0.0f}};
        int index = 0;
        for (const Vector3& spot : dirtSpots) {
            engine::MeshRenderer* dirt =
                ModelKit::Part("MouthDirt" + std::to_string(index++), faceNode,
                               MeshFactory::Sphere(0.09f * R, 12, 8), ContentMaterials::Toon(kDirt, 0.2f),
                               face.Surface(spot.x, spot.y, -0.02f), {}, {1.2f, 1.0f, 0.5f});
            // Starts hidden; the pointers collected here let the head model show the blobs.
            dirt->gameObject().SetActive(false);
            parts.dirtyMouthElements.push_back(&dirt->gameObject());
        }

        parts.tongueIn = &ModelKit::Part("TongueIn", mouth, MeshFactory::Sphere(0.16f * R, 16, 10),
                                         ContentMaterials::ToonShaded(kTongue, 0xd9507a, 0.4f),
                                         {0, -0.06f * R, 0.0f}, {}, {1.2f, 0.6f, 0.4f})
                              ->gameObject();
        // The tongue out points up out of the mouth, into the brush's path when it is lowered; its
        // trigger stays under a resting brush, so only pressing over the head hits it.
        engine::GameObject* tongueOut = ModelKit::Node("TongueOut", mouth, {0, -0.08f * R, 0.02f * R});
        // Turned a quarter so that the capsule runs along +z, out of the face. Its centre is 0.4
        // radii in front of the node, which leaves the rear end inside the mouth.
        ModelKit::Part("TongueMesh", &tongueOut->transform(),
                       MeshFactory::Capsule(0.17f * R, 0.9f * R, 16, 6),
                       ContentMaterials::ToonShaded(kTongue, 0xd9507a, 0.5f), {0, 0, 0.4f * R}, {90, 0, 0},
                       {1.35f, 1.0f, 0.5f});
        ModelKit::Part("TongueLine", &tongueOut->transform(),
                       MeshFactory::Capsule(0.025f * R, 0.5f * R, 8, 3),
                       ContentMaterials::Toon(0xd9507a, 0.1f), {0, 0.07f * R, 0.5f * R}, {90, 0, 0});
        // Along the tongue the trigger runs from -0.05 to 0.65 radii, because it is 0.7 long and
        // centred at 0.3. It belongs to the tongue's own object and is switched on and off with
        // it.
        parts.tongueCollider =
            ModelKit::BoxTrigger(*tongueOut, {0.42f * R, 0.3f * R, 0.7f * R}, {0, 0, 0.3f * R},
                                 GameLayers::kTriggers, GameLayers::kObstacleTag);
        tongueOut->SetActive(false);
        parts.tongueOut = tongueOut;
        parts.animator = parts.model->AddComponent<engine::Animator>();
    }

    // The brushing surface: the brush's lowest point comes to rest on this node's origin. Row heads of
    // the finisher are never brushed.
    if (finisherRow) {
        // The label anchor is made here as well as at the end, because this early return would
        // otherwise leave a finisher head without one.
        parts.labelAnchor = &ModelKit::Node("LabelAnchor", &root.transform(), {0, R * 2.6f, 0})->transform();
        return parts;
    }
    parts.brushSurface =
        ModelKit::Node("BrushSurface", &root.transform(), {0, HeadModelBuilder::SurfaceHeight(R), 0});
    auto* surface = parts.brushSurface->AddComponent<engine::BoxCollider>();
    surface->SetSize({1.5f * R, 0.5f, 1.5f * R});
    // The box is 0.5 high, so moving its centre down by 0.25 puts its top face exactly at the
    // node's origin. For radius 1 it fills the heights from 1.38 to 1.88.
    surface->SetCenter({0, -0.25f, 0});
    parts.brushSurface->SetLayer(GameLayers::kTrackSurface);

    parts.labelAnchor = &ModelKit::Node("LabelAnchor", &root.transform(), {0, R * 2.6f, 0})->transform();
    return parts;
}

} // namespace

// Height above the root at which the brush rests: 1.88 times the radius. The top of the sphere is
// at 1.92, so the resting point lies 0.04 radii inside the head.
float HeadModelBuilder::SurfaceHeight(float radius) {
    return radius * (kCenterHeight + 0.96f);
}

HeadParts HeadModelBuilder::Build(engine::GameObject& root, const HeadStyle& style) {
    HeadParts parts = BuildCommon(root, style, false);
    const float R = style.radius;
    // The node follows the height of the head, but the offsets of the effects under it are fixed
    // lengths and don't grow with the radius.
    engine::Transform* fx =
        &ModelKit::Node("Effects", &root.transform(), {0, SurfaceHeight(R), 0.2f})->transform();
    parts.cleanFx = EffectBuilder::Sparkle(fx, {0, 0.2f, 0});
    parts.cleanFoamFx = EffectBuilder::Foam(fx, 0xd8f4ff);
    parts.dirtFoamFx = EffectBuilder::Foam(fx, 0xa89a4a);
    engine::GameObject* gem = ModelKit::Node("GemFx", fx, {0, 0.3f, 0});
    engine::ParticleSystem* gems = EffectBuilder::GemBurst(&gem->transform());
    gems->playOnAwake = true;
    // The burst has playOnAwake set and its object is kept inactive, and `gemFx` holds the object
    // rather than the particle system, so the effect is meant to be triggered by activating it.
    gem->SetActive(false);
    parts.gemFx = gem;
    parts.emojiHappy = {EffectBuilder::EmojiHappy(fx, {-0.5f, 0.9f, 0}, false),
                        EffectBuilder::EmojiHappy(fx, {0.5f, 0.9f, 0}, true)};
    parts.emojiPuke = {EffectBuilder::EmojiPuke(fx, {0, 0.4f, 0.3f})};
    return parts;
}

// Returns the parts without the effects that Build adds, so the foam, sparkle, gem and emoji
// fields aren't filled for these heads.
HeadParts HeadModelBuilder::BuildFinisherRowHead(engine::GameObject& root, const HeadStyle& style) {
    return BuildCommon(root, style, true);
}

} // namespace game
