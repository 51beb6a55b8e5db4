/*
 * Fills an empty root with the parts of one track piece. The pickups and the obstacle follow one
 * pattern: add a GpeElement with its type, build the visuals, then hand those visuals and a
 * trigger to the component that will act on them. Bobbing and turning are put on child nodes
 * there, so the triggers stay still while the visuals move. The carried paste, finish line,
 * confetti, trail and gem get no GpeElement and no trigger.
 */
#include "game/content/TrackPieceBuilder.h"

#include "engine/render/BlobShadow.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/Helpers/AutoRotate.h"
#include "game/content/Bobbing.h"
#include "game/content/ContentMaterials.h"
#include "game/content/ContentStyles.h"
#include "game/content/EffectBuilder.h"
#include "game/content/MeshCombiner.h"
#include "game/content/ModelKit.h"
#include "game/content/PasteBadge.h"
#include "game/content/ToothBrushModelBuilder.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/SpikeTrap.h"
#include "game/gameplay/ToothPastePart.h"

#include <cmath>
#include <map>

namespace game {

namespace {

using engine::MeshFactory;
using engine::Vector3;

// A soft-serve swirl of three stacked blobs, its bottom at the origin.
std::shared_ptr<engine::Mesh> Swirl(bool flattenShape) {
    // One mesh for each variant, because the blend shape is stored in the mesh itself and the
    // plain swirl must not get it. Every piece shares the cached mesh, so it must not be changed
    // after this function returns it.
    static std::map<bool, std::shared_ptr<engine::Mesh>> cache;
    if (auto it = cache.find(flattenShape); it != cache.end())
        return it->second;
    MeshCombiner swirl("PasteSwirl");
    // Each blob starts below the top of the one under it, for example 0.334 against 0.535 for the
    // second, so no gaps show. The growing x and z offsets make the stack lean a little.
    swirl.Add(*MeshFactory::Sphere(0.5f, 24, 14), 0, {0, 0.26f, 0}, {}, {1.0f, 0.55f, 1.0f});
    swirl.Add(*MeshFactory::Sphere(0.36f, 20, 12), 0, {0.03f, 0.55f, 0.02f}, {}, {1.0f, 0.6f, 1.0f});
    swirl.Add(*MeshFactory::Sphere(0.22f, 16, 10), 0, {0.05f, 0.78f, 0.03f}, {}, {1.0f, 0.7f, 1.0f});
    swirl.Add(*MeshFactory::Cone(0.12f, 0.26f, 12), 0, {0.07f, 0.96f, 0.04f}, {0, 0, -20});
    auto mesh = swirl.Build();
    if (flattenShape) {
        // Blend shape 0: the heap slumps into a puddle.
        std::vector<Vector3> deltas;
        for (const Vector3& p : mesh->positions()) {
            // Both movements grow with height, so the base stays in place and the top moves
            // furthest. At full weight a point at height 1 drops to 0.2 and slides 0.35 outward.
            const float spread = 0.35f * p.y;
            // A point on the axis has no outward direction, and normalising a zero vector would
            // give NaN. Such points only sink.
            const Vector3 out = glm::length(Vector3(p.x, 0, p.z)) > 1e-4f
                                    ? glm::normalize(Vector3(p.x, 0, p.z))
                                    : Vector3(0.0f);
            // One delta is pushed for every vertex, in vertex order, as the blend shape needs.
            deltas.push_back(Vector3(out.x * spread, -p.y * 0.8f, out.z * spread));
        }
        mesh->AddBlendShape("Sink", std::move(deltas));
    }
    // Stored only after the blend shape is in place, so later callers get the finished mesh.
    cache[flattenShape] = mesh;
    return mesh;
}

engine::MeshRenderer* BarModel(engine::Transform* parent, float length, unsigned color, unsigned stripe) {
    // The capsule is built upright and turned to lie across the track. The stripes and spikes are
    // its children, so their local y runs along the bar.
    engine::MeshRenderer* bar = ModelKit::Part("Bar", parent, MeshFactory::Capsule(0.2f, length, 20, 6),
                                               ContentMaterials::Glossy(color), {}, {0, 0, 90});
    const int stripes = 6;
    for (int i = 0; i < stripes; ++i) {
        // Dividing by stripes - 1 puts a stripe at both ends of the range. A bar of length 5 gets
        // them at -2, -1.2, -0.4, 0.4, 1.2 and 2. The value is used as the child's y.
        const float x =
            -length * 0.4f + length * 0.8f * static_cast<float>(i) / static_cast<float>(stripes - 1);
        // Slightly wider than the bar's 0.2 radius, so the stripe is not swallowed by its surface.
        ModelKit::Part("Stripe", &bar->transform(), MeshFactory::Cylinder(0.205f, 0.22f, 20),
                       ContentMaterials::Glossy(stripe), {0, x, 0});
        // Moved on by 0.08 of the length, half the distance between stripes, so each spike follows
        // its stripe with even spacing. The turn points it toward +z.
        ModelKit::Part("Spike", &bar->transform(), MeshFactory::Cone(0.11f, 0.32f, 10),
                       ContentMaterials::Glossy(0xeef2ff), {0, x + length * 0.08f, 0.3f}, {90, 0, 0});
    }
    return bar;
}

// One bar: the SpikeTrap object holds the trigger; its model child falls or swings away.
void BuildBar(GpeElement& element, engine::GameObject*& slot, const char* name, float height, bool bottom,
              unsigned color) {
    engine::GameObject* barObject = ModelKit::Node(name, &element.transform());
    // A low bar pivots at the middle of the track at ground level. The others pivot at the left
    // edge, so that turning this node swings the bar like a gate.
    engine::Transform* pivot = &ModelKit::Node("Model", &barObject->transform(),
                                               {bottom ? 0.0f : -TrackPieceBuilder::kTrackHalfWidth, 0, 0})
                                    ->transform();
    // Undoes the pivot's sideways offset, so the bar is centred on the track in both cases, and
    // lifts it to its height.
    engine::Transform* holder =
        &ModelKit::Node("Holder", pivot, {bottom ? 0.0f : TrackPieceBuilder::kTrackHalfWidth, height, 0})
             ->transform();
    BarModel(holder, TrackPieceBuilder::kTrackHalfWidth * 2.0f, color, 0xffffff);
    if (bottom) {
        // As tall as the bar is high and centred at half that, so the feet reach from the ground
        // to the bar's axis.
        for (int side = -1; side <= 1; side += 2)
            ModelKit::Part("Foot", pivot, MeshFactory::RoundedBox({0.4f, height, 0.5f}, 0.12f, 3),
                           ContentMaterials::Glossy(0x6a5acd),
                           {static_cast<float>(side) * 2.3f, height * 0.5f, 0});
    }
    auto* trap = barObject->AddComponent<SpikeTrap>();
    trap->m_model = pivot;
    trap->m_bottomTrap = bottom;
    // Centred on the bar's height and 0.45 tall against the bar's 0.4 thickness. It sits on the
    // outer object, so it does not travel with the moving model.
    trap->m_collider =
        ModelKit::BoxTrigger(*barObject, {TrackPieceBuilder::kTrackHalfWidth * 2.0f, 0.45f, 0.5f},
                             {0, height, 0}, GameLayers::kTriggers, GameLayers::kObstacleTag);
    // Every bar starts switched off; the element receives it through slot and can then turn on the
    // ones it wants.
    barObject->SetActive(false);
    slot = barObject;
}

} // namespace

void TrackPieceBuilder::BuildWhiteToothPaste(engine::GameObject& root, unsigned accent) {
    auto* element = root.AddComponent<GpeElement>();
    element->gpeType = GpeType::WhiteToothpaste;
    // The tube lies along the track; the pickup squeezes it flat along z.
    engine::Transform* tube = &ModelKit::Node("Tube", &root.transform(), {0.0f, 0.42f, 0.0f})->transform();
    // The 25 degree turn is on Body, so Tube's own z still points along the track for the squeeze.
    engine::Transform* body = &ModelKit::Node("Body", tube, {}, {0, 25, 0})->transform();
    // After the 90 degree turn the capsule's local z is vertical, so the 0.75 scale flattens the
    // tube in height, not in length.
    ModelKit::Part("TubeBody", body, MeshFactory::Capsule(0.4f, 1.5f, 24, 8),
                   ContentMaterials::Glossy(0xffffff), {0, 0, 0}, {90, 0, 0}, {1.0f, 1.0f, 0.75f});
    ModelKit::Part("Stripe", body, MeshFactory::Torus(0.37f, 0.07f, 24, 8), ContentMaterials::Glossy(accent),
                   {0, 0, 0.15f}, {90, 0, 0}, {1.0f, 1.0f, 0.75f});
    ModelKit::Part("Crimp", body, MeshFactory::RoundedBox({0.85f, 0.12f, 0.22f}, 0.05f, 2),
                   ContentMaterials::Glossy(accent), {0, 0, 0.78f});
    ModelKit::Part("Cap", body, MeshFactory::Cylinder(0.2f, 0.3f, 16), ContentMaterials::Glossy(accent),
                   {0, 0, -0.82f}, {90, 0, 0});
    // The plain swirl is enough here, since this piece is squeezed by scale and needs no blend
    // shape.
    ModelKit::Part("Squirt", body, Swirl(false), ContentMaterials::Glossy(0xffffff, 0.5f), {0, -0.2f, -1.25f},
                   {}, Vector3(0.55f));
    ModelKit::Part("SquirtStripe", body, MeshFactory::Capsule(0.05f, 0.5f, 8, 3),
                   ContentMaterials::Glossy(accent), {0.12f, 0.05f, -1.25f}, {0, 0, 30});
    // Hung from Tube, which is the part to hide, so the badge goes away with it.
    PasteBadge::Build(tube, true, {0, 1.3f, 0});
    // The tube bobs while the shadow, placed on the root, keeps to the ground.
    tube->gameObject().AddComponent<Bobbing>()->height = 0.12f;
    root.AddComponent<engine::BlobShadow>()->radius = 0.8f;

    auto* part = root.AddComponent<ToothPastePart>();
    part->m_isWhiteToothPaste = true;
    part->m_partToHide = tube;
    // Much larger than the tube: it reaches from -0.1 to 4.1 in height, so a brush travelling high
    // above still meets it, and from -0.7 to 2.7 in z, mostly on the side the brush comes from.
    part->m_collider = ModelKit::BoxTrigger(root, {2.4f, 4.2f, 3.4f}, {0, 2.0f, 1.0f}, GameLayers::kTriggers);
    part->m_afterFx = EffectBuilder::Poof(&root.transform(), {0, 0.8f, 0}, accent);
}

void TrackPieceBuilder::BuildGreenToothPaste(engine::GameObject& root, unsigned green, unsigned accent) {
    auto* element = root.AddComponent<GpeElement>();
    element->gpeType = GpeType::GreenToothPaste;
    engine::GameObject* heap = ModelKit::Node("Heap", &root.transform(), {}, {}, {1.3f, 1.2f, 1.3f});
    // A skinned renderer is used instead of ModelKit::Part because the heap must play the "Sink"
    // blend shape, which ToothPastePart gets through m_partToBlend.
    auto* smr = heap->AddComponent<engine::SkinnedMeshRenderer>(
        Swirl(true), ContentMaterials::ToonShaded(green, 0x4a8a3a, 0.55f));
    // Flies buzzing around and a stink cloud.
    engine::GameObject* cloud = ModelKit::Node("StinkyCloud", &root.transform(), {0, 1.5f, 0});
    for (int i = 0; i < 3; ++i) {
        // 2.094 radians is a third of a circle, so the puffs form a ring of radius 0.35, each 0.1
        // higher than the last.
        const float a = static_cast<float>(i) * 2.094f;
        ModelKit::Part("Puff", &cloud->transform(), MeshFactory::Sphere(0.32f, 16, 10),
                       ContentMaterials::Transparent(accent, 0.45f),
                       {std::cos(a) * 0.35f, 0.1f * static_cast<float>(i), std::sin(a) * 0.35f});
    }
    // A node of their own lets the flies circle without turning the puffs and the badge.
    engine::GameObject* flies = ModelKit::Node("Flies", &cloud->transform());
    for (int i = 0; i < 2; ++i)
        ModelKit::Part("Fly", &flies->transform(), MeshFactory::Sphere(0.07f, 8, 6),
                       ContentMaterials::Toon(0x2a2a3a),
                       {i == 0 ? 0.7f : -0.6f, 0.2f * static_cast<float>(i), 0.2f});
    flies->AddComponent<AutoRotate>()->speed = {0, 220, 0};
    EffectBuilder::SmellCloud(&cloud->transform(), {});
    cloud->AddComponent<Bobbing>()->height = 0.1f;
    // Part of the cloud, so the badge shares its bobbing and whatever ToothPastePart does to
    // m_stinkyCloud. It floats 1.5 + 0.75 = 2.25 above the root.
    PasteBadge::Build(&cloud->transform(), false, {0, 0.75f, 0});
    root.AddComponent<engine::BlobShadow>()->radius = 0.8f;

    auto* part = root.AddComponent<ToothPastePart>();
    part->m_isWhiteToothPaste = false;
    part->m_partToBlend = smr;
    part->m_stinkyCloud = &cloud->transform();
    part->m_collider = ModelKit::BoxTrigger(root, {2.4f, 4.2f, 3.4f}, {0, 2.0f, 1.0f}, GameLayers::kTriggers);
    part->m_afterFx = EffectBuilder::Poof(&root.transform(), {0, 0.8f, 0}, green);
}

// Adds visuals only, so the result can be put on a moving holder, as ToothBrushBuilder does for
// the fever paste. The slime flag chooses a different outline and not just another colour.
void TrackPieceBuilder::BuildPaste(engine::GameObject& root, unsigned color, unsigned stripe, bool slime) {
    // The uneven scale fits the round swirl to the oblong brush head: a blob 1 unit across becomes
    // 0.55 wide and 0.9 long, against a head of 0.56 by 0.9.
    engine::Transform* blob =
        &ModelKit::Node("Blob", &root.transform(), {0, 0, 0}, {}, {0.55f, 0.7f, 0.9f})->transform();
    if (slime) {
        // Slime: a lumpy blob dripping over the bristles, bubbles on top, not a neat swirl.
        auto goo = ContentMaterials::Glossy(color, 0.5f);
        ModelKit::Part("Paste", blob, MeshFactory::Sphere(0.48f, 20, 12), goo, {0, 0.3f, 0}, {},
                       {1.1f, 0.7f, 1.1f});
        ModelKit::Part("Lump", blob, MeshFactory::Sphere(0.28f, 16, 10), goo, {0.18f, 0.55f, -0.1f});
        // The drips stand at x -0.4, 0 and 0.4, and i % 2 pulls the middle one back to z 0.05 from
        // 0.35, so they do not form a straight row.
        for (int i = 0; i < 3; ++i)
            ModelKit::Part(
                "Drip", blob, MeshFactory::Capsule(0.09f, 0.5f, 10, 4), goo,
                {-0.4f + 0.4f * static_cast<float>(i), 0.05f, 0.35f - 0.3f * static_cast<float>(i % 2)});
        for (int i = 0; i < 2; ++i)
            ModelKit::Part("Bubble", blob, MeshFactory::Sphere(0.09f, 10, 8),
                           ContentMaterials::Glossy(stripe, 0.4f),
                           {-0.15f + 0.35f * static_cast<float>(i), 0.62f, 0.15f});
        return;
    }
    ModelKit::Part("Paste", blob, Swirl(false), ContentMaterials::Glossy(color, 0.5f));
    ModelKit::Part("PasteStripe", blob, MeshFactory::Capsule(0.07f, 0.9f, 10, 4),
                   ContentMaterials::Glossy(stripe), {0.1f, 0.45f, 0.2f}, {60, 0, 20});
}

void TrackPieceBuilder::BuildObstacle(engine::GameObject& root) {
    auto* element = root.AddComponent<GpeElement>();
    element->gpeType = GpeType::Obstacle;
    // The frame: two posts and a top beam, shown when the medium or high bar is up.
    engine::GameObject* frame = ModelKit::Node("Support", &root.transform());
    for (int side = -1; side <= 1; side += 2) {
        // The posts stand 0.3 outside the track's edge, clear of the bars' full-width triggers.
        const float x = static_cast<float>(side) * (kTrackHalfWidth + 0.3f);
        ModelKit::Part("Post", &frame->transform(), MeshFactory::RoundedBox({0.45f, 3.6f, 0.45f}, 0.15f, 3),
                       ContentMaterials::Glossy(0x6a5acd), {x, 1.8f, 0});
        ModelKit::Part("Cap", &frame->transform(), MeshFactory::Sphere(0.34f, 16, 10),
                       ContentMaterials::Glossy(0xffd36b), {x, 3.72f, 0});
        ModelKit::Part("Base", &frame->transform(), MeshFactory::RoundedBox({0.8f, 0.25f, 0.8f}, 0.1f, 2),
                       ContentMaterials::Glossy(0x5a4abd), {x, 0.12f, 0});
    }
    frame->SetActive(false);
    element->m_supportObstacle = frame;
    // BuildBar writes the new object straight into the element's field. Only the low bar passes
    // true, which gives it feet and a central pivot.
    BuildBar(*element, element->m_lowObstacle, "LowBar", kLowBarHeight, true, 0xff6b6b);
    BuildBar(*element, element->m_mediumObstacle, "MediumBar", kMediumBarHeight, false, 0xffa94d);
    BuildBar(*element, element->m_highObstacle, "HighBar", kHighBarHeight, false, 0xff5fa2);
}

void TrackPieceBuilder::BuildCollectibleFinisher(engine::GameObject& root) {
    auto* element = root.AddComponent<GpeElement>();
    element->gpeType = GpeType::CollectiblFinisher;
    // Spinning and bobbing are confined to this node; the sparkle and the trigger stay on the
    // root.
    engine::GameObject* spin = ModelKit::Node("Spin", &root.transform());
    spin->AddComponent<AutoRotate>()->speed = {0, 140, 0};
    spin->AddComponent<Bobbing>()->height = 0.12f;
    // A golden tooth.
    auto gold = ContentMaterials::Glossy(0xffcf3b, 0.7f);
    ModelKit::Part("Crown", &spin->transform(), MeshFactory::RoundedBox({0.7f, 0.55f, 0.4f}, 0.18f, 4), gold,
                   {0, 0.12f, 0});
    // Turned over so that the cones taper downward like the roots of a tooth.
    for (int side = -1; side <= 1; side += 2)
        ModelKit::Part("Root", &spin->transform(), MeshFactory::Cone(0.16f, 0.45f, 12), gold,
                       {static_cast<float>(side) * 0.17f, -0.32f, 0}, {180, 0, 0});
    ModelKit::Part("Shine", &spin->transform(), MeshFactory::Sphere(0.08f, 8, 6),
                   ContentMaterials::Unlit(0xffffff), {-0.18f, 0.26f, 0.2f});
    ModelKit::Part("Halo", &spin->transform(), MeshFactory::Torus(0.62f, 0.04f, 28, 6),
                   ContentMaterials::Transparent(0xfff3a0, 0.6f, false), {0, 0, 0}, {90, 0, 0});
    // It starts by itself, since the sparkle should be there for as long as the piece is.
    EffectBuilder::Sparkle(&root.transform(), {}, true)->playOnAwake = true;
    element->m_collider =
        ModelKit::SphereTrigger(root, 0.85f, {}, GameLayers::kTriggers, GameLayers::kCollectibleFinisherTag);
}

void TrackPieceBuilder::BuildSkinCollectible(engine::GameObject& root) {
    auto* element = root.AddComponent<GpeElement>();
    element->gpeType = GpeType::SkinCollectible;
    ModelKit::Part("Bubble", &root.transform(), MeshFactory::Sphere(0.95f, 32, 20),
                   ContentMaterials::Transparent(0xbfeaff, 0.35f), {});
    ModelKit::Part("BubbleShine", &root.transform(), MeshFactory::Sphere(0.16f, 10, 8),
                   ContentMaterials::Transparent(0xffffff, 0.85f, false), {-0.42f, 0.48f, 0.55f}, {},
                   {1.0f, 0.6f, 0.5f});
    engine::GameObject* spin = ModelKit::Node("Brush", &root.transform(), {}, {0, 0, 0}, Vector3(0.36f));
    // The full-size brush has its origin at the head and a long handle, so it is pulled back by
    // 1.2 to turn near its middle inside the bubble. The shift is in unscaled units, about 0.43
    // after the 0.36 scale.
    engine::Transform* tilt =
        &ModelKit::Node("Tilt", &spin->transform(), {0, 0, -1.2f}, {-30, 0, 0})->transform();
    // The index is fixed, so ContentStyles must list at least eight brushes.
    ToothBrushModelBuilder::BuildVisual(tilt, ContentStyles::ToothBrushes()[7]);
    auto* rotate = spin->AddComponent<AutoRotate>();
    rotate->speed = {0, 60, 0};
    element->m_brushAutoRotate = rotate;
    element->m_cleanFx = EffectBuilder::Poof(&root.transform(), {}, 0xbfeaff);
    // Slightly larger than the 0.95 bubble, so contact comes just before the brush reaches its
    // skin.
    element->m_collider =
        ModelKit::SphereTrigger(root, 1.0f, {}, GameLayers::kTriggers, GameLayers::kSkinCollectibleTag);
    root.AddComponent<engine::BlobShadow>()->radius = 0.7f;
}

void TrackPieceBuilder::BuildFinishLine(engine::GameObject& root) {
    // A chequered strip across the track under an arch of balloons and a banner.
    MeshCombiner checks("FinishChecks");
    const int columns = 12;
    // The width is split evenly, so the tiles are square and fill the track exactly whatever its
    // width.
    const float cell = kTrackHalfWidth * 2.0f / static_cast<float>(columns);
    // Tiles with an even r + c are dark and the rest keep the default colour. The colour is given
    // to each tile in Add, so the whole strip is one mesh with one white material. The height of
    // 0.02 keeps it from flickering against the ground.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < columns; ++c)
            checks.Add(*MeshFactory::Plane({cell, cell}), 0,
                       {-kTrackHalfWidth + cell * (static_cast<float>(c) + 0.5f), 0.02f,
                        (static_cast<float>(r) - 0.5f) * cell},
                       {}, Vector3(1.0f),
                       ((r + c) % 2 == 0) ? engine::Color(0.12f, 0.1f, 0.22f, 1) : engine::Color());
    ModelKit::Part("Checks", &root.transform(), checks.Build(), ContentMaterials::Toon(0xffffff, 0.1f));
    const unsigned balloons[] = {0xff6b6b, 0xffd36b, 0x6fe0ff, 0x8fe38a, 0xd98cff, 0xff9ecf};
    for (int side = -1; side <= 1; side += 2) {
        const float x = static_cast<float>(side) * (kTrackHalfWidth + 0.35f);
        ModelKit::Part("Pole", &root.transform(), MeshFactory::Cylinder(0.14f, 4.6f, 14),
                       ContentMaterials::Glossy(0xffffff), {x, 2.3f, 0});
        // The left side takes colours 0 to 2 and the right side 3 to 5, so none repeats. i % 2
        // pushes the middle balloon 0.25 outward, which loosens the column.
        for (int i = 0; i < 3; ++i)
            ModelKit::Part("Balloon", &root.transform(), MeshFactory::Sphere(0.42f, 18, 12),
                           ContentMaterials::Glossy(balloons[(i + (side > 0 ? 3 : 0)) % 6]),
                           {x + static_cast<float>(side) * 0.25f * static_cast<float>(i % 2),
                            4.7f + 0.5f * static_cast<float>(i), 0.1f * static_cast<float>(i)},
                           {}, {1.0f, 1.15f, 1.0f});
    }
    ModelKit::Part("Banner", &root.transform(),
                   MeshFactory::RoundedBox({kTrackHalfWidth * 2.0f + 0.3f, 0.8f, 0.15f}, 0.1f, 3),
                   ContentMaterials::Glossy(0xff5fa2), {0, 4.3f, 0});
    // The squares run from -2.45 to 2.45, centred on the banner. At z 0.1 their backs meet its
    // front face at 0.075.
    for (int i = 0; i < 8; ++i)
        ModelKit::Part("BannerCheck", &root.transform(),
                       MeshFactory::RoundedBox({0.4f, 0.4f, 0.05f}, 0.05f, 1),
                       ContentMaterials::Glossy(i % 2 == 0 ? 0xffffff : 0x2a1f4a),
                       {-2.45f + 0.7f * static_cast<float>(i), 4.3f, 0.1f});
}

void TrackPieceBuilder::BuildFinishLineFx(engine::GameObject& root) {
    engine::GameObject* left = ModelKit::Node("ConfettiLeft", &root.transform(), {-kTrackHalfWidth, 0.3f, 0});
    engine::GameObject* right =
        ModelKit::Node("ConfettiRight", &root.transform(), {kTrackHalfWidth, 0.3f, 0});
    // The root's own system is the one the level plays; the two side cannons follow it.
    engine::ParticleSystem* main = EffectBuilder::ConfettiOn(root, 0.8f);
    // Replaces the burst list with a single burst of 60 at time zero.
    main->bursts = {{0.0f, 60}};
    // Both side systems are children of the root and must not fire before it is played.
    EffectBuilder::ConfettiOn(*left, 0.4f)->playOnAwake = false;
    EffectBuilder::ConfettiOn(*right, 0.4f)->playOnAwake = false;
    // Written after ConfettiOn, so this rotation is the one that holds.
    root.transform().SetLocalEulerAngles({0, 0, 0});
    main->shapeAngle = 60.0f;
}

void TrackPieceBuilder::BuildConfetti(engine::GameObject& root) {
    for (int i = 0; i < 2; ++i) {
        // The cannons sit below and ahead of the root, 2.2 to either side of it.
        engine::GameObject* cannon = ModelKit::Node(i == 0 ? "ConfettiLeft" : "ConfettiRight",
                                                    &root.transform(), {i == 0 ? -2.2f : 2.2f, -4.5f, -7.0f});
        engine::ParticleSystem* ps = EffectBuilder::ConfettiOn(*cannon, 0.3f);
        // Unlike the finish line's confetti, these fire as soon as the object comes alive.
        ps->playOnAwake = true;
        ps->shapeAngle = 25.0f;
        // The z angle changes sign with the side, so the two jets mirror each other.
        cannon->transform().SetLocalEulerAngles({-70, 0, i == 0 ? -20.0f : 20.0f});
    }
}

void TrackPieceBuilder::BuildTrail(engine::GameObject& root, unsigned color, unsigned accent) {
    // A child carries the emitter, so the offset stays put when the root is moved. It matches
    // where ToothBrushBuilder puts the fever trail, at bristle-tip height.
    engine::GameObject* emitter = ModelKit::Node("Emitter", &root.transform(), {0, -0.38f, 0.1f});
    EffectBuilder::PasteTrailOn(*emitter, color, accent);
}

void TrackPieceBuilder::BuildGem(engine::GameObject& root) {
    // The same octahedron trick as the golden brush's gem, here stretched to 1.4 in height.
    ModelKit::Part("Gem", &root.transform(), MeshFactory::Sphere(0.3f, 4, 2),
                   ContentMaterials::Glossy(0x5ee7ff, 0.8f), {}, {}, {1.0f, 1.4f, 1.0f});
    // The root itself can turn here, because the piece has no trigger or shadow to disturb.
    root.AddComponent<AutoRotate>()->speed = {0, 180, 0};
}

} // namespace game
