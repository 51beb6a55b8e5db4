#include "game/content/FinisherBuilder.h"

#include "engine/core/Random.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLod.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "game/content/ContentMaterials.h"
#include "game/content/ContentStyles.h"
#include "game/content/EffectBuilder.h"
#include "game/content/HeadModelBuilder.h"
#include "game/content/MeshCombiner.h"
#include "game/content/ModelKit.h"
#include "game/content/SegmentDigits.h"
#include "game/content/ToothBrushModelBuilder.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/finisher/Finisher.h"
#include "game/finisher/FinisherCleaner.h"
#include "game/finisher/FinisherScrubBrush.h"
#include "game/finisher/FinisherTooth.h"
#include "game/finisher/FinisherWaterStream.h"
#include "game/finisher/FinishertToothpasteMun.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GpeElement.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <string>
#include <vector>

namespace game {

namespace {

using engine::MeshFactory;
using engine::Vector3;

// The big head of the teeth forms, in its own frame (facing +z, standing on y = 0).
constexpr float kBigRadius = 4.6f;
constexpr float kMouthY = kBigRadius * 0.62f;
// Teeth: three on top, three below, rounded and a little curved round the mouth.
constexpr float kTopWidth = 1.5f;
constexpr float kTopHeight = 1.72f;
constexpr float kBottomWidth = 1.42f;
constexpr float kBottomHeight = 1.48f;
constexpr float kToothDepth = 0.56f;
constexpr float kTeethZ = 4.55f;
// Dirt pieces per tooth.
constexpr int kDirtPieces = 4;
// The camera of the teeth forms: in front of the head, a little under its middle, looking slightly up
// so the head fills the screen's width and the sky shows over it.
constexpr float kTeethCameraDistance = 19.0f;
constexpr float kTeethCameraHeight = 4.0f;
constexpr float kTeethCameraLookHeight = 4.7f;
constexpr float kTeethCameraFov = 50.0f;

// A giant tooth: slot 0 the dirt film, slot 1 the enamel, slot 2 the preview glow.
std::shared_ptr<engine::Mesh> GiantTooth(float width, float height) {
    static std::map<std::pair<int, int>, std::shared_ptr<engine::Mesh>> cache;
    const auto key = std::make_pair(static_cast<int>(width * 100.0f), static_cast<int>(height * 100.0f));
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    MeshCombiner tooth("GiantTooth");
    auto body = MeshFactory::RoundedBox({width, height, kToothDepth}, std::min(width, height) * 0.4f, 6);
    tooth.Add(*body, 0, {0, 0, 0.02f}, {}, {1.03f, 1.03f, 1.06f});
    tooth.Add(*body, 1, {});
    tooth.Add(*body, 2, {}, {}, {1.1f, 1.08f, 1.16f});
    auto mesh = tooth.Build();
    cache[key] = mesh;
    return mesh;
}

void PoseCamera(engine::GameObject& object, const Vector3& position, const Vector3& target, float fov) {
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalRotation(engine::math::LookRotation(glm::normalize(target - position)));
    auto* cam = object.AddComponent<engine::VirtualCamera>();
    cam->priority = 0;
    cam->fieldOfView = fov;
}

FinisherTooth* BuildTooth(engine::Transform* parent, int index, const Vector3& at, float yaw, bool upper) {
    const float width = upper ? kTopWidth : kBottomWidth;
    const float height = upper ? kTopHeight : kBottomHeight;
    engine::GameObject* object = ModelKit::Node("Tooth" + std::to_string(index), parent, at, {0, yaw, 0});
    auto* tooth = object->AddComponent<FinisherTooth>();
    auto film = engine::Material::Create(engine::ShaderKind::Transparent,
                                         engine::Color::FromHex(0xd4b45a, 0.78f), "DirtFilm");
    film->SetFloat("_Lit", 1.0f);
    film->SetFloat("_RimStrength", 0.3f);
    auto enamel = ContentMaterials::Glossy(0xffffff, 0.45f)->Clone();
    enamel->SetColor("_ShadowColor", engine::Color::FromHex(0xc9dcf2));
    tooth->m_toothMeshRend =
        ModelKit::MultiPart("ToothMesh", &object->transform(), GiantTooth(width, height),
                            {film, enamel, ContentMaterials::Transparent(0xfff36b, 0.0f, false)});
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->SetSize({width, height, kToothDepth + 0.2f});
    object->SetLayer(GameLayers::kTeeth);

    // The dirt: a few fat blobs over the front, each its own piece so it can pop off.
    engine::Random random(static_cast<uint64_t>(index) * 7919u + 17u);
    const unsigned dirtColors[] = {0xb8963e, 0x9aa03e, 0xc9a04a, 0x8f7e3c};
    const Vector3 spots[kDirtPieces] = {
        {-0.22f, 0.24f, 0}, {0.24f, 0.2f, 0}, {-0.2f, -0.24f, 0}, {0.22f, -0.22f, 0}};
    for (int i = 0; i < kDirtPieces; ++i) {
        const Vector3 spot = spots[(i + index) % kDirtPieces];
        // A clump: one blob and one or two smaller ones stuck to it, flattened on the enamel.
        engine::Transform* clump =
            &ModelKit::Node("Dirt" + std::to_string(i), &object->transform(),
                            {spot.x * width + random.Range(-0.08f, 0.08f),
                             spot.y * height + random.Range(-0.06f, 0.06f), kToothDepth * 0.5f},
                            {0, 0, random.Range(0.0f, 360.0f)})
                 ->transform();
        auto material = ContentMaterials::ToonShaded(dirtColors[(index + i) % 4], 0x5a4420, 0.2f);
        const float size = random.Range(0.17f, 0.22f);
        ModelKit::Part("Blob", clump, MeshFactory::Sphere(size, 14, 10), material, {}, {},
                       {random.Range(1.1f, 1.4f), 1.0f, 0.4f});
        const int satellites = 1 + (index + i) % 2;
        for (int k = 0; k < satellites; ++k)
            ModelKit::Part("Speck", clump, MeshFactory::Sphere(size * random.Range(0.45f, 0.65f), 10, 8),
                           material, {size * (k == 0 ? 1.1f : -0.9f), size * random.Range(-0.7f, 0.7f), 0.0f},
                           {}, {1.0f, 1.0f, 0.45f});
        tooth->m_dirts.push_back(clump);
    }
    tooth->m_dirtOffFX =
        EffectBuilder::Poof(&object->transform(), {0, 0, kToothDepth * 0.5f + 0.1f}, 0xe8d38a);
    tooth->m_dirtOffFX->simulationSpace = engine::ParticleSpace::World;
    tooth->m_shinyFX = EffectBuilder::Sparkle(&object->transform(), {0, 0, kToothDepth * 0.5f + 0.2f}, false);
    tooth->m_shinyFX->bursts = {{0.0f, 14}};
    tooth->m_shinyFX->startSize = {0.35f, 0.6f};
    tooth->m_shinyFX->startSpeed = {0.6f, 1.6f};
    tooth->m_gemDropFX = EffectBuilder::GemBurst(&object->transform(), {0, 0, 0.5f});
    tooth->m_gemDropFX->transform().SetLocalEulerAngles({-60, 0, 0});
    // The multiplier shows on the tooth's own face once it is clean.
    engine::GameObject* label = ModelKit::Node("Multiplier", &object->transform(),
                                               {0, 0, kToothDepth * 0.5f + 0.15f}, {}, engine::Vector3(0.0f));
    tooth->m_texpMultiplier = &label->transform();
    tooth->m_multiplierFontSize = 80.0f;
    return tooth;
}

// The look of the big head: the environment's first human head, or the classic one.
const HeadStyle& BigHeadStyle() {
    if (ApplicationManager::isInitialized()) {
        const std::vector<std::string>& heads = ApplicationManager::assets().normalHeadsPrefab();
        if (!heads.empty())
            if (const HeadStyle* style = ContentStyles::FindHead(heads.front()))
                return *style;
    }
    return ContentStyles::HumanHeads().front();
}

void BuildHair(engine::Transform* head, const HeadStyle& style) {
    const float R = kBigRadius;
    const Vector3 crown{0, R, 0};
    auto hair = ContentMaterials::ToonShaded(style.hairColor, 0x5a3a5a, 0.35f);
    auto accent = ContentMaterials::Glossy(style.accentColor, 0.4f);
    if (style.hair == HeadStyle::Hair::SunHat) {
        ModelKit::Part("HatDome", head, MeshFactory::Hemisphere(R * 1.06f, 40, 14), hair,
                       crown + Vector3(0, R * 0.2f, 0), {-18, 0, 0});
        ModelKit::Part("HatBrim", head, MeshFactory::Cylinder(R * 1.45f, 0.25f, 48), hair,
                       crown + Vector3(0, R * 0.55f, -0.4f), {-18, 0, 0});
        ModelKit::Part("HatBand", head, MeshFactory::Torus(R * 0.98f, 0.18f, 40, 8), accent,
                       crown + Vector3(0, R * 0.72f, -0.3f), {-18, 0, 0});
        return;
    }
    ModelKit::Part("Hair", head, MeshFactory::Hemisphere(R * 1.045f, 40, 14), hair, crown, {-42, 0, 0});
    switch (style.hair) {
    case HeadStyle::Hair::Bun:
        ModelKit::Part("Bun", head, MeshFactory::Sphere(R * 0.36f, 24, 16), hair,
                       crown + Vector3(0, R * 1.05f, -R * 0.3f));
        break;
    case HeadStyle::Hair::Pigtails:
        for (int side = -1; side <= 1; side += 2) {
            ModelKit::Part("Pigtail", head, MeshFactory::Sphere(R * 0.3f, 22, 14), hair,
                           crown + Vector3(static_cast<float>(side) * R * 1.05f, R * 0.45f, -R * 0.2f), {},
                           {0.8f, 1.2f, 0.8f});
            ModelKit::Part("Bow", head, MeshFactory::Sphere(R * 0.12f, 14, 10), accent,
                           crown + Vector3(static_cast<float>(side) * R * 0.88f, R * 0.72f, 0));
        }
        break;
    case HeadStyle::Hair::Curly:
        for (int i = 0; i < 9; ++i) {
            const float a = -1.3f + 2.6f * static_cast<float>(i) / 8.0f;
            ModelKit::Part("Curl", head, MeshFactory::Sphere(R * 0.22f, 16, 10), hair,
                           crown + Vector3(std::sin(a) * R * 0.95f, std::cos(a) * R * 0.95f, R * 0.05f));
        }
        break;
    case HeadStyle::Hair::Spiky:
        for (int i = 0; i < 5; ++i)
            ModelKit::Part("Spike", head, MeshFactory::Cone(R * 0.18f, R * 0.5f, 12), hair,
                           crown + Vector3(-R * 0.5f + R * 0.25f * static_cast<float>(i), R * 1.05f, 0),
                           {0, 0, -20.0f + 10.0f * static_cast<float>(i)});
        break;
    case HeadStyle::Hair::NightCap:
        ModelKit::Part("Cap", head, MeshFactory::Cone(R * 0.85f, R * 1.1f, 28), accent,
                       crown + Vector3(0, R * 1.3f, -R * 0.2f), {-30, 0, 0});
        ModelKit::Part("Pompom", head, MeshFactory::Sphere(R * 0.16f, 14, 10),
                       ContentMaterials::Glossy(0xffffff), crown + Vector3(0, R * 1.85f, -R * 0.5f));
        break;
    default:
        break;
    }
}

// The big head of the teeth forms: a face with a wide open grin and six giant teeth, facing +z in its
// own frame.
void BuildBigHead(engine::Transform* head, Finisher& finisher) {
    const float R = kBigRadius;
    const HeadStyle& style = BigHeadStyle();
    auto skin = ContentMaterials::ToonShaded(style.skin, style.skinShadow, 0.45f);
    ModelKit::Part("Skull", head, MeshFactory::Sphere(R, 48, 32), skin, {0, R, 0});
    BuildHair(head, style);
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        ModelKit::Part("Ear", head, MeshFactory::Sphere(R * 0.22f, 18, 12), skin, {s * R * 0.98f, R, -0.2f},
                       {}, {0.45f, 1.0f, 0.75f});
        const Vector3 eye{s * R * 0.33f, R * 1.38f, R * 0.84f};
        ModelKit::Part("EyeWhite", head, MeshFactory::Sphere(R * 0.17f, 24, 16),
                       ContentMaterials::Glossy(0xffffff, 0.2f), eye);
        ModelKit::Part("Iris", head, MeshFactory::Sphere(R * 0.095f, 18, 12),
                       ContentMaterials::Glossy(style.irisColor, 0.1f),
                       eye + Vector3(0, -R * 0.02f, R * 0.15f), {}, {1, 1, 0.35f});
        ModelKit::Part("Pupil", head, MeshFactory::Sphere(R * 0.05f, 14, 10),
                       ContentMaterials::Toon(0x1a1426, 0.0f), eye + Vector3(0, -R * 0.02f, R * 0.175f), {},
                       {1, 1, 0.35f});
        ModelKit::Part("Glint", head, MeshFactory::Sphere(R * 0.022f, 8, 6),
                       ContentMaterials::Unlit(0xffffff), eye + Vector3(s * R * 0.03f, R * 0.03f, R * 0.19f));
        ModelKit::Part("Brow", head, MeshFactory::Capsule(R * 0.04f, R * 0.3f, 10, 4),
                       ContentMaterials::Toon(0x5a3a2a), {s * R * 0.34f, R * 1.6f, R * 0.76f},
                       {0, 0, 90.0f + s * 8.0f});
        ModelKit::Part("Cheek", head, MeshFactory::Sphere(R * 0.14f, 16, 10),
                       ContentMaterials::Toon(0xff9aa8, 0.2f), {s * R * 0.62f, R * 0.98f, R * 0.74f}, {},
                       {1, 0.7f, 0.5f});
        if (style.freckles)
            for (int f = 0; f < 3; ++f)
                ModelKit::Part("Freckle", head, MeshFactory::Sphere(R * 0.022f, 8, 6),
                               ContentMaterials::Toon(0xb06a4a, 0.0f),
                               {s * R * (0.52f + 0.07f * static_cast<float>(f)),
                                R * (1.08f + 0.03f * static_cast<float>(f % 2)), R * 0.84f});
    }
    ModelKit::Part("Nose", head, MeshFactory::Sphere(R * 0.1f, 16, 10),
                   ContentMaterials::ToonShaded(style.skin, style.skinShadow), {0, R * 1.17f, R * 0.99f});
    // The mouth: two deep ellipsoids that hug the face's curve, the bigger one lip-coloured, so the lips
    // ring the dark opening where each comes through the skin; the teeth stand in front of it.
    const Vector3 mouth{0, kMouthY, 0};
    ModelKit::Part("Lips", head, MeshFactory::Sphere(1.0f, 48, 28),
                   ContentMaterials::ToonShaded(style.lipColor, 0xc9506a), mouth + Vector3(0, 0, 0.78f), {},
                   {3.92f, 2.18f, 3.5f});
    ModelKit::Part("Cavity", head, MeshFactory::Sphere(1.0f, 48, 28), ContentMaterials::Toon(0x5a1f3a, 0.1f),
                   mouth + Vector3(0, 0, 0.86f), {}, {3.8f, 1.95f, 3.5f});
    ModelKit::Part("TongueInside", head, MeshFactory::Sphere(1.0f, 24, 14),
                   ContentMaterials::Toon(0xff7f9a, 0.3f), mouth + Vector3(0, -0.85f, R * 0.88f), {},
                   {1.7f, 0.55f, 0.6f});
    engine::Transform* teeth = &ModelKit::Node("Teeth", head, mouth)->transform();
    int index = 0;
    for (int row = 0; row < 2; ++row) {
        const bool upper = row == 0;
        const float width = upper ? kTopWidth : kBottomWidth;
        for (int i = 0; i < 3; ++i) {
            const float side = static_cast<float>(i) - 1.0f;
            const Vector3 at{side * (width + 0.08f), upper ? 0.92f : -0.84f, kTeethZ - 0.32f * side * side};
            finisher.m_finisherToothArray.push_back(BuildTooth(teeth, index++, at, side * 16.0f, upper));
        }
    }
    auto* cleaner = ModelKit::Node("Cleaner", head, mouth + Vector3(0, 0, kTeethZ + 0.6f))
                        ->AddComponent<FinisherCleaner>();
    cleaner->m_cleaninToothParticle = EffectBuilder::Foam(&cleaner->transform(), 0xd8f4ff);
}

// How far below the touch point the scrub brush's head rides, world units (an upper tooth is 1.72 tall).
constexpr float kScrubBelowFinger = 1.3f;

// The scrub brush of the scratch form: the equipped toothbrush, big, its bristles toward the teeth and
// its handle reaching to the lower right.
void BuildScrubBrush(engine::Transform* r, Finisher& finisher, float teethFront) {
    engine::GameObject* holder = ModelKit::Node("ScrubBrush", r);
    auto* scrub = holder->AddComponent<FinisherScrubBrush>();
    scrub->m_finisher = &finisher;
    const Vector3 facing{0, 90, 0};
    scrub->m_surface = &ModelKit::Node("ScrubSurface", r, {teethFront, kMouthY, 0}, facing)->transform();
    scrub->m_orientation =
        &ModelKit::Node("ScrubOrientation", r, {teethFront, kMouthY, 0}, facing)->transform();
    engine::GameObject* tool = ModelKit::Node("Tool", &holder->transform(), {}, facing);
    scrub->m_tool = &tool->transform();
    // The brush head rides a little below the finger, so the tooth being rubbed and its label stay in
    // sight instead of vanishing under the enlarged brush.
    engine::Transform* below =
        &ModelKit::Node("BelowFinger", &tool->transform(), {0, -kScrubBelowFinger, 0})->transform();
    engine::Transform* roll = &ModelKit::Node("Roll", below, {}, {0, 0, 70})->transform();
    engine::Transform* lean = &ModelKit::Node("Lean", roll, {}, {-30, 0, 0})->transform();
    const float scale = 2.1f;
    engine::Transform* visual =
        &ModelKit::Node("Visual", lean, {0, 0, ToothBrushModelBuilder::kBristleDepth * scale}, {90, 0, 0},
                        Vector3(scale))
             ->transform();
    const BrushStyle* style = &ContentStyles::ToothBrushes().front();
    if (ApplicationManager::isInitialized())
        for (const BrushStyle& candidate : ContentStyles::ToothBrushes())
            if (candidate.name == ApplicationManager::assets().currentToothBrush())
                style = &candidate;
    ToothBrushModelBuilder::BuildVisual(visual, *style);
    tool->SetActive(false);
}

// The pressure washer: a yellow spray gun whose lance points along its local +x, its water leaving the
// tip as one jet drawn by FinisherWaterStream.
void BuildWasher(engine::Transform* r, Finisher& finisher, const Vector3& at) {
    engine::GameObject* karcher = ModelKit::Node("Karcher", r, at);
    finisher.m_karcher = &karcher->transform();
    engine::Transform* k = &karcher->transform();
    auto yellow = ContentMaterials::Glossy(0xffd23b);
    auto dark = ContentMaterials::Glossy(0x3a3a4a, 0.3f);
    auto steel = ContentMaterials::Glossy(0xd8e0ec, 0.5f);
    ModelKit::Part("Lance", k, MeshFactory::Cylinder(0.12f, 1.5f, 16), steel, {0.6f, 0, 0}, {0, 0, 90});
    ModelKit::Part("Collar", k, MeshFactory::Cylinder(0.2f, 0.3f, 16), dark, {-0.1f, 0, 0}, {0, 0, 90});
    ModelKit::Part("Nozzle", k, MeshFactory::Cylinder(0.2f, 0.35f, 16), ContentMaterials::Glossy(0xff6b6b),
                   {1.45f, 0, 0}, {0, 0, 90});
    ModelKit::Part("Tip", k, MeshFactory::Cone(0.2f, 0.3f, 16), ContentMaterials::Glossy(0xff6b6b),
                   {1.75f, 0, 0}, {0, 0, -90});
    ModelKit::Part("Gun", k, MeshFactory::RoundedBox({1.3f, 0.62f, 0.5f}, 0.22f, 3), yellow,
                   {-0.8f, 0.05f, 0});
    ModelKit::Part("Grip", k, MeshFactory::RoundedBox({0.42f, 1.1f, 0.44f}, 0.18f, 3), dark,
                   {-1.15f, -0.7f, 0}, {0, 0, -18});
    ModelKit::Part("Trigger", k, MeshFactory::RoundedBox({0.14f, 0.45f, 0.2f}, 0.06f, 2), dark,
                   {-0.7f, -0.45f, 0}, {0, 0, 15});
    // A short stub of hose: a longer one would hang over the progress bar under the gun.
    ModelKit::Part("Hose", k, MeshFactory::Capsule(0.16f, 0.7f, 12, 4),
                   ContentMaterials::Glossy(0x4a5ad9, 0.4f), {-1.25f, -1.2f, 0.1f}, {0, 0, 20});
    finisher.m_startWaterPos = &ModelKit::Node("StartWaterPos", k, {1.9f, 0, 0})->transform();
    engine::GameObject* spray = ModelKit::Node("WaterJet", k, {1.9f, 0, 0}, {0, 90, 0});
    engine::ParticleSystem* water = EffectBuilder::WaterSplash(&spray->transform());
    water->shapeAngle = 2.0f;
    water->startSpeed = {17.0f, 20.0f};
    water->startLifetime = {0.3f, 0.36f};
    water->startSize = {0.14f, 0.26f};
    water->gravity = {0, -1.0f, 0};
    water->rateOverTime = 140.0f;
    water->playOnAwake = true;

    // The jet itself: a clear blue sleeve round a white core, length 1 along the node's z.
    engine::GameObject* streamObject = ModelKit::Node("WaterStream", r);
    auto* stream = streamObject->AddComponent<FinisherWaterStream>();
    stream->m_finisher = &finisher;
    stream->m_nozzle = k;
    stream->m_tip = finisher.m_startWaterPos;
    engine::GameObject* jet = ModelKit::Node("Jet", &streamObject->transform());
    ModelKit::Part("Sleeve", &jet->transform(), MeshFactory::Cylinder(0.22f, 1.0f, 16),
                   ContentMaterials::Transparent(0x8fdcff, 0.7f, false), {}, {90, 0, 0});
    ModelKit::Part("Core", &jet->transform(), MeshFactory::Cylinder(0.09f, 1.0f, 12),
                   ContentMaterials::Transparent(0xffffff, 0.85f, false), {}, {90, 0, 0});
    stream->m_jet = &jet->transform();
    jet->SetActive(false);
}

std::string MultiplierText(float value) {
    const float tenths = std::round(value * 10.0f);
    if (static_cast<int>(tenths) % 10 == 0)
        return fmt::format("X{}", static_cast<int>(tenths) / 10);
    return fmt::format("X{:.1f}", tenths / 10.0f);
}

// The cannon row's plates: a sign beside each head with the multiplier that head brings once the shot
// has reached all its teeth (1 for the first head, then cannonFinisherIncPerHead more per head).
void BuildRowPlates(engine::Transform* row) {
    float increase = 0.1f;
    std::vector<engine::Color> colors;
    if (ApplicationManager::isInitialized()) {
        increase = ApplicationManager::gameSettings().cannonFinisherIncPerHead;
        colors = ApplicationManager::gameSettings().colorMultiplier;
    }
    auto white = ContentMaterials::Glossy(0xffffff, 0.3f);
    auto post = ContentMaterials::Glossy(0xfff4dc, 0.3f);
    for (int i = 0; i < FinisherBuilder::kRowHeadCount; ++i) {
        const Vector3 at{2.45f, 0, -FinisherBuilder::kRowSpacing * static_cast<float>(i)};
        const std::string text = MultiplierText(1.0f + increase * static_cast<float>(i));
        // Named after what it reads, so the row can be checked against the rule.
        engine::Transform* sign = &ModelKit::Node("Plate " + text, row, at)->transform();
        ModelKit::Part("Post", sign, MeshFactory::Cylinder(0.09f, 1.3f, 10), post, {0, 0.65f, 0});
        engine::Transform* board = &ModelKit::Node("Board", sign, {0, 1.75f, 0}, {-12, 0, 0})->transform();
        const engine::Color color = colors.empty() ? engine::Color::FromHex(0x7fd3ff)
                                                   : colors[static_cast<size_t>(i) % colors.size()];
        auto face = ContentMaterials::Glossy(0xffffff, 0.3f)->Clone();
        face->SetColor("_Color", color);
        const float width = SegmentDigits::Width(text, 0.62f) + 0.5f;
        ModelKit::Part("Face", board, MeshFactory::RoundedBox({width, 1.0f, 0.22f}, 0.2f, 3), face);
        auto number = SegmentDigits::Build(text, 0.62f);
        ModelKit::Part("Number", board, number, white, {0, 0, 0.14f})
            ->SetLodLevels([text](const engine::Mesh& source) {
                return engine::MeshLod::Chain(
                    source, [&](float tolerance) { return SegmentDigits::Build(text, 0.62f, tolerance); });
            });
    }
}

} // namespace

void FinisherBuilder::Build(engine::GameObject& root) {
    auto* finisher = root.AddComponent<Finisher>();
    engine::Transform* r = &root.transform();

    // Teeth forms: the big head faces +x, toward the track; the camera looks at it from the track side.
    const engine::Vector3 headEuler{0, 90, 0};
    finisher->m_headPosFinisherV1 = &ModelKit::Node("HeadPosV1", r, {0, 0, 0}, headEuler)->transform();
    finisher->m_headPosFinisherV0 = &ModelKit::Node("HeadPosV0", r, {0, 0, 0}, headEuler)->transform();
    engine::GameObject* head = ModelKit::Node("HeadFinisher", r, {0, 0, 0}, headEuler);
    finisher->m_headFinisher = &head->transform();
    BuildBigHead(&head->transform(), *finisher);
    const float teethFront = kTeethZ + kToothDepth * 0.5f;

    engine::GameObject* cam = ModelKit::Node("FinisherVirtualCam", r);
    PoseCamera(*cam, {kTeethCameraDistance, kTeethCameraHeight, 0.0f}, {0.0f, kTeethCameraLookHeight, 0.0f},
               kTeethCameraFov);
    finisher->finisherVirtualCam = cam->GetComponent<engine::VirtualCamera>();

    // Pressure washer: the aim rectangle lies on the teeth's front plane (x), spanning the rows in y
    // and the teeth in z (screen right is -z); the nozzle stands to the right of the lower row, nearer
    // the camera, high enough that the gun's grip stays clear of the progress bar at the bottom.
    finisher->m_delimitationTopLeft =
        &ModelKit::Node("AimTopLeft", r, {teethFront, kMouthY + 1.6f, -2.5f})->transform();
    finisher->m_delimitationBotRight =
        &ModelKit::Node("AimBotRight", r, {teethFront, kMouthY - 1.5f, 2.5f})->transform();
    BuildWasher(r, *finisher, {teethFront + 2.2f, kMouthY - 0.35f, -2.0f});
    finisher->m_waterHitFx = EffectBuilder::WaterSplash(r, {teethFront, kMouthY, 0});
    finisher->m_waterHitFx->transform().SetLocalEulerAngles({0, 90, 0});
    finisher->m_waterHitFx->rateOverTime = 90.0f;
    finisher->m_waterHitFx->startSize = {0.16f, 0.32f};
    finisher->m_CleanedFx = EffectBuilder::Sparkle(&head->transform(), {0, kMouthY + 2.2f, kBigRadius}, true);
    finisher->m_CleanedFx->playOnAwake = true;
    finisher->m_FxToothScratch = EffectBuilder::Foam(r, 0xd8f4ff, {teethFront, kMouthY, 0});
    finisher->m_FxToothScratch->loop = true;
    finisher->m_FxToothScratch->rateOverTime = 55.0f;
    finisher->m_FxToothScratch->startSize = {0.25f, 0.5f};
    finisher->m_FxToothScratch->bursts.clear();
    BuildScrubBrush(r, *finisher, teethFront);

    // Cannon form: the row of heads down the centre line with a numbered plate beside each, the cannon
    // before it.
    engine::GameObject* row = ModelKit::Node("NewHeadFinisher", r, {kTrackX, 0, -4.0f});
    finisher->m_newHeadFinisher = &row->transform();
    finisher->m_headCount = kRowHeadCount;
    finisher->m_offsetBetweenHeads = kRowSpacing;
    BuildRowPlates(&row->transform());
    finisher->m_parentCannon = &ModelKit::Node("ParentCannon", r, {kTrackX, 0, 6.0f})->transform();

    engine::GameObject* mun = ModelKit::Node("ToothpasteMun", r, {kTrackX, 2.0f, 5.0f});
    auto* projectile = mun->AddComponent<FinishertToothpasteMun>();
    engine::GameObject* spin = ModelKit::Node("Mesh", &mun->transform());
    ModelKit::Part("Blob", &spin->transform(), MeshFactory::Capsule(0.45f, 1.3f, 20, 8),
                   ContentMaterials::Glossy(0xffffff, 0.5f), {}, {90, 0, 0});
    for (int i = 0; i < 3; ++i)
        ModelKit::Part("Stripe", &spin->transform(), MeshFactory::Capsule(0.1f, 1.1f, 10, 4),
                       ContentMaterials::Glossy(i == 1 ? 0x6fe0ff : 0xff6b9a),
                       {std::cos(static_cast<float>(i) * 2.1f) * 0.38f,
                        std::sin(static_cast<float>(i) * 2.1f) * 0.38f, 0},
                       {90, 0, 0});
    projectile->meshToRotate = &spin->transform();
    engine::GameObject* trail = ModelKit::Node("Trail", &mun->transform(), {0, 0, 0.6f});
    EffectBuilder::PasteTrailOn(*trail, 0xffffff, 0x9be7ff)->playOnAwake = true;

    // The cannon's camera: straight behind the shot and a little above it, so the whole cannon shows
    // over the tap button at the start, the row and a band of sky ahead during the flight.
    engine::GameObject* camV3 = ModelKit::Node("FinisherVirtualCamV3", r, {kTrackX, 6.5f, 17.0f});
    auto* v3 = camV3->AddComponent<engine::VirtualCamera>();
    v3->priority = 0;
    v3->fieldOfView = 62.0f;
    v3->SetFollow(&mun->transform());
    v3->followOffset = {0.0f, 5.0f, 10.5f};
    v3->followDamping = {0.3f, 0.3f, 0.3f};
    v3->SetLookAt(&mun->transform());
    // Looking a little ahead of the shot keeps the far end of the row low, clear of the power label
    // under the top strip.
    v3->lookAtOffset = {0, 0, -2.5f};
    v3->lookAtDamping = 0.2f;
    finisher->finisherVirtualCamV3 = v3;
    finisher->m_finisherToothpaste = projectile;

    // The landing: confetti thrown up over the head hit and a burst of paste stars.
    engine::GameObject* confetti = ModelKit::Node("LandingConfetti", r, {kTrackX, 3.0f, 0.0f});
    finisher->m_landingConfettiFx = EffectBuilder::ConfettiOn(*confetti, 1.2f);
    engine::ParticleSystem* splash = EffectBuilder::Poof(r, {kTrackX, 3.0f, 0.0f}, 0x9be7ff);
    splash->bursts = {{0.0f, 40}};
    splash->startSpeed = {3.0f, 7.0f};
    splash->startSize = {0.35f, 0.7f};
    finisher->m_landingSplashFx = splash;
}

void FinisherBuilder::BuildRowHead(engine::GameObject& root, const HeadStyle& style) {
    auto* element = root.AddComponent<GpeElement>();
    element->gpeType = GpeType::FinisherTooth;
    HeadParts parts = HeadModelBuilder::BuildFinisherRowHead(root, style);
    element->m_meshRenderers = parts.topTeeth;
    element->m_meshRenderers.insert(element->m_meshRenderers.end(), parts.bottomTeeth.begin(),
                                    parts.bottomTeeth.end());
    element->m_headFinisherSMR = parts.headSkin;
}

} // namespace game
