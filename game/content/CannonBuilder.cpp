/*
 * Assembles a cannon from simple meshes under a given root and fills in the references its Cannon
 * component needs. The skin decides colours, barrel shape and ornaments, while carriage, bands,
 * lip, bore and muzzle effects are common to all skins. Barrel parts, muzzle point and effects
 * hang under one pivot node, so turning that node carries them along; the carriage and the
 * toothbrush spot belong to the root and stay put. The muzzle parts are placed from the barrel's
 * length and radius and follow a change to either.
 */
#include "game/content/CannonBuilder.h"

#include "engine/render/BlobShadow.h"
#include "engine/render/MeshFactory.h"
#include "game/content/ContentMaterials.h"
#include "game/content/EffectBuilder.h"
#include "game/content/ModelKit.h"
#include "game/finisher/Cannon.h"

namespace game {

namespace {

using engine::MeshFactory;

// Colours as 0xRRGGBB. The returns in Colors fill these fields by position, so the order must stay
// barrel, band, wheel, base.
struct Palette {
    unsigned barrel, band, wheel, base;
};

Palette Colors(CannonBuilder::Look look) {
    switch (look) {
    case CannonBuilder::Look::Bubble:
        return {0xff9ecf, 0xffffff, 0x7fd3ff, 0xffd6ec};
    case CannonBuilder::Look::Pirate:
        return {0x3a3a4a, 0xffcf3b, 0x9a6a3a, 0x7a4a2a};
    case CannonBuilder::Look::Laser:
        return {0xf2f6ff, 0x4fe3ff, 0x5a6a8a, 0xd8e0f0};
    // Classic leaves the switch and takes the colours after it, as would a value outside the enum.
    case CannonBuilder::Look::Classic:
        break;
    }
    return {0x5b6cff, 0xffd36b, 0xff6b6b, 0x8a9aff};
}

} // namespace

// Expects a fresh root: each call adds components and a full set of parts, and removes nothing.
void CannonBuilder::Build(engine::GameObject& root, Look look) {
    auto* cannon = root.AddComponent<Cannon>();
    const Palette p = Colors(look);
    engine::Transform* r = &root.transform();
    root.AddComponent<engine::BlobShadow>()->radius = 1.6f;

    // Carriage.
    ModelKit::Part("Base", r, MeshFactory::RoundedBox({1.8f, 0.6f, 2.4f}, 0.25f, 3),
                   ContentMaterials::Glossy(p.base), {0, 0.5f, 0.3f});
    // side takes the values -1 and 1, which puts a wheel and its hub at x = -1.05 and x = 1.05.
    for (int side = -1; side <= 1; side += 2) {
        const float x = static_cast<float>(side) * 1.05f;
        ModelKit::Part("Wheel", r, MeshFactory::Torus(0.55f, 0.18f, 24, 10),
                       ContentMaterials::Glossy(p.wheel), {x, 0.72f, 0.9f}, {0, 0, 90});
        ModelKit::Part("Hub", r, MeshFactory::Sphere(0.22f, 12, 8), ContentMaterials::Glossy(p.band),
                       {x, 0.72f, 0.9f});
    }

    // Barrel on its pivot, tilted a little up, muzzle toward -z.
    engine::GameObject* barrel = ModelKit::Node("Barrel", r, {0, 1.35f, 0.4f}, {-12, 0, 0});
    cannon->m_barrel = &barrel->transform();
    engine::Transform* b = &barrel->transform();
    // Laser has the longest barrel and Bubble the widest; the other two share 2.8 by 0.6.
    const float length = look == Look::Laser ? 3.2f : 2.8f;
    const float radius = look == Look::Bubble ? 0.75f : 0.6f;
    if (look == Look::Bubble) {
        ModelKit::Part("Body", b, MeshFactory::Sphere(1.0f, 28, 18), ContentMaterials::Glossy(p.barrel),
                       {0, 0, 0.5f}, {}, {1, 1, 1.3f});
        ModelKit::Part("Snout", b, MeshFactory::Cylinder(radius, 1.6f, 24),
                       ContentMaterials::Glossy(p.barrel), {0, 0, -1.0f}, {90, 0, 0});
        // Four bubbles in a row across the top: x runs 0.6, 0.2, -0.2, -0.6 while y alternates
        // between 0.9 and 1.0.
        for (int i = 0; i < 4; ++i)
            ModelKit::Part(
                "Bubble", b, MeshFactory::Sphere(0.25f, 12, 8),
                ContentMaterials::Transparent(0xbfeaff, 0.55f),
                {0.6f - 0.4f * static_cast<float>(i), 0.9f + 0.1f * static_cast<float>(i % 2), 0.6f});
    } else {
        // The quarter turn about x lays the cylinder along z. Its centre at -0.2 is the same
        // offset the muzzle formula below uses, so the two must change together.
        ModelKit::Part("Body", b, MeshFactory::Cylinder(radius, length, 28),
                       ContentMaterials::Glossy(p.barrel), {0, 0, -0.2f}, {90, 0, 0});
        ModelKit::Part("Breech", b, MeshFactory::Sphere(radius * 1.1f, 24, 16),
                       ContentMaterials::Glossy(p.barrel), {0, 0, length * 0.5f - 0.2f});
    }
    // The front end of the barrel, half its length ahead of the centre at -0.2: -1.6 for a length
    // of 2.8 and -1.8 for 3.2.
    const float muzzle = -length * 0.5f - 0.2f;
    // Bands are spaced 0.9 apart, starting 0.15 behind the muzzle: at z = -1.45, -0.55 and 0.35
    // for a length of 2.8.
    for (int i = 0; i < 3; ++i)
        ModelKit::Part("Band", b, MeshFactory::Torus(radius + 0.02f, 0.09f, 28, 8),
                       ContentMaterials::Glossy(p.band),
                       {0, 0, muzzle + 0.15f + 0.9f * static_cast<float>(i)}, {90, 0, 0});
    ModelKit::Part("Lip", b, MeshFactory::Torus(radius + 0.08f, 0.16f, 28, 10),
                   ContentMaterials::Glossy(p.band), {0, 0, muzzle}, {90, 0, 0});
    // Set slightly ahead of the barrel's end, so the dark disc shows as an opening and is not
    // buried in the body.
    ModelKit::Part("Bore", b, MeshFactory::Cylinder(radius * 0.75f, 0.05f, 24),
                   ContentMaterials::Toon(0x1a1426, 0.0f), {0, 0, muzzle - 0.02f}, {90, 0, 0});
    if (look == Look::Laser) {
        for (int i = 0; i < 3; ++i)
            ModelKit::Part("Fin", b, MeshFactory::RoundedBox({0.08f, 0.7f, 1.2f}, 0.04f, 2),
                           ContentMaterials::Glossy(p.band), {0, 0, 0.4f},
                           {0, 0, static_cast<float>(i) * 120.0f})
                ->transform()
                .SetLocalPosition({0, 0, 0.4f});
        ModelKit::Part("Core", b, MeshFactory::Sphere(0.25f, 14, 10), ContentMaterials::Unlit(0x7afff0),
                       {0, radius, 0.6f});
    } else if (look == Look::Pirate) {
        ModelKit::Part("Skull", b, MeshFactory::Sphere(0.22f, 14, 10), ContentMaterials::Glossy(0xffffff),
                       {0, radius + 0.1f, 0.3f});
        ModelKit::Part("Fuse", b, MeshFactory::Cylinder(0.04f, 0.5f, 8), ContentMaterials::Toon(0xd9b36a),
                       {0, radius + 0.2f, 1.0f}, {-30, 0, 0});
    }

    // The muzzle point lies 0.3 in front of the barrel, at z = -1.9 for a length of 2.8, and is
    // the parent of both effects below.
    engine::GameObject* hole = ModelKit::Node("CannonHole", b, {0, 0, muzzle - 0.3f});
    cannon->m_cannonHole = &hole->transform();
    // The brush is loaded into the barrel: its head inside, its handle out of the breech.
    cannon->m_toothBrushPosition = &ModelKit::Node("ToothBrushPosition", r, {0, 1.5f, 0.3f})->transform();
    cannon->m_vaccumParticle = EffectBuilder::Vacuum(&hole->transform(), {0, 0, -0.4f});
    cannon->m_smokeParticle = EffectBuilder::Smoke(&hole->transform(), {}, p.band);
    // Half a turn about y points the effect's own +z along the barrel's -z, the direction the
    // cannon faces.
    cannon->m_smokeParticle->transform().SetLocalEulerAngles({0, 180, 0});
}

} // namespace game
