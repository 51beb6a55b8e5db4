/*
 * Assembles a brush as two sibling nodes under the parent: Head, with the box and bristles, and
 * Body, with the neck, handle and ornaments. The style supplies the colours, the finish and the
 * handle kind, and a switch on that kind picks the parts of Body. All brushes share a single
 * bristle mesh and differ only in the materials laid on it. Build just forwards to BuildVisual
 * with the root's transform.
 */
#include "game/content/ToothBrushModelBuilder.h"

#include "engine/render/MeshFactory.h"
#include "game/content/ContentMaterials.h"
#include "game/content/MeshCombiner.h"
#include "game/content/ModelKit.h"

#include <cmath>
#include <map>

namespace game {

namespace {

using engine::MeshFactory;
using engine::Vector3;

// The mesh carries no skin colours, so it is built on the first call and handed out again for
// every later brush. Callers must not alter it.
std::shared_ptr<engine::Mesh> Bristles() {
    static std::shared_ptr<engine::Mesh> mesh;
    if (mesh)
        return mesh;
    MeshCombiner tufts("Bristles");
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 5; ++z) {
            // Three by five tufts: x runs over -0.16, 0 and 0.16, z from -0.3 to 0.3, which stays
            // inside the 0.56 by 0.9 brush head.
            const Vector3 at{-0.16f + 0.16f * static_cast<float>(x), -0.22f,
                             -0.3f + 0.15f * static_cast<float>(z)};
            tufts.Add(*MeshFactory::Cylinder(0.065f, 0.22f, 10), 0, at);
            // The tip goes into submesh 1 and the shaft into 0, so each can have its own colour.
            // The tip reaches down to 0.32 + 0.068 x 0.8 = 0.374, just within kBristleDepth; keep
            // the two in step, since ToothBrushBuilder places its contact mark by that constant.
            tufts.Add(*MeshFactory::Sphere(0.068f, 10, 6), 1, at + Vector3(0, -0.1f, 0), {}, {1, 0.8f, 1});
        }
    mesh = tufts.Build();
    return mesh;
}

// One flag sets the finish of both main and accent; the bristles do not pass through here and stay
// toon shaded.
std::shared_ptr<engine::Material> Surface(unsigned hex, bool glossy) {
    return glossy ? ContentMaterials::Glossy(hex) : ContentMaterials::Toon(hex, 0.4f);
}

} // namespace

engine::Transform* ToothBrushModelBuilder::BuildVisual(engine::Transform* parent, const BrushStyle& style) {
    engine::GameObject* headObject = ModelKit::Node("Head", parent);
    engine::Transform* head = &headObject->transform();
    auto main = Surface(style.handleColor, style.glossy);
    auto accent = Surface(style.accentColor, style.glossy);

    // Brush head and bristles.
    ModelKit::Part("BrushHead", head, MeshFactory::RoundedBox({0.56f, 0.2f, 0.9f}, 0.09f, 3), main,
                   {0, 0, 0});
    // The material order follows the submeshes: shaft first, then tip.
    ModelKit::MultiPart("Bristles", head, Bristles(),
                        {ContentMaterials::Toon(style.bristleColor, 0.3f),
                         ContentMaterials::Toon(style.bristleTipColor, 0.3f)});

    // The -5 degree turn makes the handle climb slowly as it runs back, by about 0.26 at z 3. Part
    // positions below are in this tilted space.
    engine::Transform* body = &ModelKit::Node("Body", parent, {0, 0.02f, 0.42f}, {-5, 0, 0})->transform();
    // There is no default case, so a new handle kind would leave Body empty until it gets a case
    // here. Round necks and handles are cylinders or capsules turned 90 degrees about x to lie
    // along z.
    switch (style.handle) {
    case BrushStyle::Handle::Bamboo:
        ModelKit::Part("Neck", body, MeshFactory::Cylinder(0.11f, 0.8f, 14), main, {0, 0, 0.4f}, {90, 0, 0});
        // Segments are 0.55 long and 0.6 apart, which leaves narrow gaps. The rings cover the
        // joints: the first segment ends at 1.325, the second begins at 1.375, and the ring
        // between them sits at 1.38.
        for (int i = 0; i < 4; ++i) {
            ModelKit::Part("Segment", body, MeshFactory::Cylinder(0.2f, 0.55f, 16), main,
                           {0, 0, 1.05f + 0.6f * static_cast<float>(i)}, {90, 0, 0});
            ModelKit::Part("Node", body, MeshFactory::Torus(0.2f, 0.045f, 16, 8), accent,
                           {0, 0, 0.78f + 0.6f * static_cast<float>(i)}, {90, 0, 0});
        }
        break;
    case BrushStyle::Handle::Electric:
        ModelKit::Part("Neck", body, MeshFactory::Cylinder(0.12f, 0.8f, 14), accent, {0, 0, 0.4f},
                       {90, 0, 0});
        ModelKit::Part("Handle", body, MeshFactory::Capsule(0.3f, 2.5f, 20, 8), main, {0, 0, 2.0f},
                       {90, 0, 0});
        // Left unrotated, so it stands upright and rises 0.04 above the handle's radius of 0.3.
        ModelKit::Part("Button", body, MeshFactory::Cylinder(0.12f, 0.1f, 16), accent, {0, 0.29f, 1.5f});
        ModelKit::Part("Ring", body, MeshFactory::Torus(0.3f, 0.05f, 20, 8), accent, {0, 0, 2.6f},
                       {90, 0, 0});
        ModelKit::Part("Light", body, MeshFactory::Sphere(0.06f, 10, 8), ContentMaterials::Unlit(0x7dffb0),
                       {0, 0.3f, 1.2f});
        break;
    case BrushStyle::Handle::Candy:
        ModelKit::Part("Neck", body, MeshFactory::Cylinder(0.11f, 0.8f, 14), accent, {0, 0, 0.4f},
                       {90, 0, 0});
        ModelKit::Part("Handle", body, MeshFactory::Cylinder(0.21f, 2.3f, 18), main, {0, 0, 1.95f},
                       {90, 0, 0});
        // Tilted 80 degrees instead of 90, so the rings lean and read as a candy twist. They run
        // from z 0.95 to 2.85, inside the handle's 0.8 to 3.1.
        for (int i = 0; i < 6; ++i)
            ModelKit::Part("Stripe", body, MeshFactory::Torus(0.21f, 0.05f, 18, 8), accent,
                           {0, 0, 0.95f + 0.38f * static_cast<float>(i)}, {80, 0, 0});
        ModelKit::Part("Lolly", body, MeshFactory::Sphere(0.42f, 20, 14), accent, {0, 0.1f, 3.3f}, {},
                       {1, 1, 0.45f});
        break;
    case BrushStyle::Handle::Rocket:
        ModelKit::Part("Neck", body, MeshFactory::Cylinder(0.12f, 0.8f, 14), accent, {0, 0, 0.4f},
                       {90, 0, 0});
        ModelKit::Part("Handle", body, MeshFactory::Capsule(0.27f, 2.4f, 20, 8), main, {0, 0, 1.95f},
                       {90, 0, 0});
        for (int i = 0; i < 3; ++i) {
            // Each pivot is turned by a third of a circle and its fin is moved out along the
            // pivot's own y, which spreads the fins without any trigonometry. A fin spans 0.13 to
            // 0.63 from the axis, so its inner edge is buried in the 0.27 handle.
            const float a = static_cast<float>(i) * 120.0f;
            engine::Transform* fin = &ModelKit::Node("FinPivot", body, {0, 0, 2.8f}, {0, 0, a})->transform();
            ModelKit::Part("Fin", fin, MeshFactory::RoundedBox({0.06f, 0.5f, 0.55f}, 0.03f, 2), accent,
                           {0, 0.38f, 0});
        }
        ModelKit::Part("Window", body, MeshFactory::Sphere(0.13f, 14, 10), ContentMaterials::Glossy(0x9be7ff),
                       {0, 0.22f, 1.4f}, {}, {1, 1, 0.5f});
        ModelKit::Part("Flame", body, MeshFactory::Cone(0.18f, 0.5f, 14), ContentMaterials::Unlit(0xffa94d),
                       {0, 0, 3.35f}, {-90, 0, 0});
        break;
    // These four share the neck, handle and grip. The if chain below then adds one ornament, and
    // Classic matches no branch and stays plain.
    case BrushStyle::Handle::Trophy:
    case BrushStyle::Handle::Star:
    case BrushStyle::Handle::Gold:
    case BrushStyle::Handle::Classic:
        ModelKit::Part("Neck", body, MeshFactory::RoundedBox({0.24f, 0.16f, 0.9f}, 0.07f, 3), main,
                       {0, 0, 0.4f});
        ModelKit::Part("Handle", body, MeshFactory::RoundedBox({0.46f, 0.3f, 2.3f}, 0.14f, 4), main,
                       {0, 0, 1.95f});
        ModelKit::Part("Grip", body, MeshFactory::RoundedBox({0.5f, 0.2f, 0.9f}, 0.09f, 3), accent,
                       {0, 0.08f, 1.55f});
        if (style.handle == BrushStyle::Handle::Trophy) {
            // Turned upside down, so the cone's wide end opens upward as the cup.
            ModelKit::Part("Cup", body, MeshFactory::Cone(0.35f, 0.5f, 18), accent, {0, 0.35f, 3.05f},
                           {180, 0, 0});
            ModelKit::Part("CupBase", body, MeshFactory::Cylinder(0.2f, 0.12f, 16), accent,
                           {0, 0.05f, 3.05f});
            for (int side = -1; side <= 1; side += 2)
                ModelKit::Part("Handle", body, MeshFactory::Torus(0.12f, 0.035f, 14, 6), accent,
                               {static_cast<float>(side) * 0.36f, 0.45f, 3.05f}, {0, 0, 90});
        } else if (style.handle == BrushStyle::Handle::Star) {
            for (int i = 0; i < 5; ++i) {
                // 360 / 5 = 72 degrees between the points. Each cone starts about 0.03 from the
                // centre, so its base is hidden inside the 0.2 core.
                const float a = static_cast<float>(i) * 72.0f;
                engine::Transform* arm =
                    &ModelKit::Node("StarArm", body, {0, 0.1f, 3.25f}, {-90, 0, a})->transform();
                ModelKit::Part("Point", arm, MeshFactory::Cone(0.14f, 0.42f, 8), accent, {0, 0.24f, 0}, {},
                               {1, 1, 0.5f});
            }
            ModelKit::Part("StarCore", body, MeshFactory::Sphere(0.2f, 14, 10), accent, {0, 0.1f, 3.25f}, {},
                           {1, 1, 0.6f});
        } else if (style.handle == BrushStyle::Handle::Gold) {
            // With four sides and two rows the sphere comes out as an octahedron, which gives the
            // cut-stone look.
            ModelKit::Part("Gem", body, MeshFactory::Sphere(0.16f, 4, 2),
                           ContentMaterials::Glossy(0x5ee7ff, 0.8f), {0, 0.2f, 2.7f});
        }
        break;
    }
    // Only Head is returned; Body is reachable just through the parent.
    return head;
}

engine::Transform* ToothBrushModelBuilder::Build(engine::GameObject& root, const BrushStyle& style) {
    return BuildVisual(&root.transform(), style);
}

} // namespace game
