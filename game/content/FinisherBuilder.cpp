#include "game/content/FinisherBuilder.h"

#include "engine/core/Random.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "game/content/ContentMaterials.h"
#include "game/content/EffectBuilder.h"
#include "game/content/HeadModelBuilder.h"
#include "game/content/MeshCombiner.h"
#include "game/content/ModelKit.h"
#include "game/finisher/Finisher.h"
#include "game/finisher/FinisherCleaner.h"
#include "game/finisher/FinisherTooth.h"
#include "game/finisher/FinishertToothpasteMun.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GpeElement.h"

#include <cmath>

namespace game {

namespace {

using engine::MeshFactory;
using engine::Vector3;

constexpr float kBigRadius = 4.0f;
constexpr float kToothWidth = 1.2f;
constexpr float kToothHeight = 1.25f;
constexpr float kToothDepth = 0.6f;

// A giant tooth: slot 0 the dirt film, slot 1 the enamel, slot 2 the preview glow.
std::shared_ptr<engine::Mesh> GiantTooth() {
    static std::shared_ptr<engine::Mesh> mesh;
    if (mesh)
        return mesh;
    MeshCombiner tooth("GiantTooth");
    auto body = MeshFactory::RoundedBox({kToothWidth, kToothHeight, kToothDepth}, 0.3f, 4);
    tooth.Add(*body, 0, {0, 0, 0.02f}, {}, {1.04f, 1.03f, 1.08f});
    tooth.Add(*body, 1, {});
    tooth.Add(*body, 2, {}, {}, {1.1f, 1.08f, 1.18f});
    mesh = tooth.Build();
    return mesh;
}

void PoseCamera(engine::GameObject& object, const Vector3& position, const Vector3& target, float fov) {
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalRotation(engine::math::LookRotation(glm::normalize(target - position)));
    auto* cam = object.AddComponent<engine::VirtualCamera>();
    cam->priority = 0;
    cam->fieldOfView = fov;
}

FinisherTooth* BuildTooth(engine::Transform* parent, int index, const Vector3& at, bool upper) {
    engine::GameObject* object = ModelKit::Node("Tooth" + std::to_string(index), parent, at);
    auto* tooth = object->AddComponent<FinisherTooth>();
    engine::MeshRenderer* renderer = ModelKit::MultiPart(
        "ToothMesh", &object->transform(), GiantTooth(),
        {ContentMaterials::Transparent(0xb8a45a, 1.0f), ContentMaterials::Glossy(0xffffff, 0.5f),
         ContentMaterials::Transparent(0xfff36b, 0.0f, false)});
    tooth->m_toothMeshRend = renderer;
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->SetSize({kToothWidth, kToothHeight, kToothDepth + 0.2f});
    object->SetLayer(GameLayers::kTeeth);

    // Three to five dirt pieces on the tooth's front.
    engine::Random random(static_cast<uint64_t>(index) * 7919u + 17u);
    const int pieces = 3 + index % 3;
    const unsigned dirtColors[] = {0x8a7a3a, 0x6a8a3a, 0x9a6a3a};
    for (int i = 0; i < pieces; ++i) {
        const float x = -0.35f + 0.7f * (static_cast<float>(i) + 0.5f) / static_cast<float>(pieces) +
                        random.Range(-0.08f, 0.08f);
        const float y = random.Range(-0.35f, 0.35f) * (upper ? 1.0f : 1.0f);
        const float size = random.Range(0.16f, 0.26f);
        engine::MeshRenderer* dirt = ModelKit::Part(
            "Dirt" + std::to_string(i), &object->transform(), MeshFactory::Sphere(size, 12, 8),
            ContentMaterials::ToonShaded(dirtColors[(index + i) % 3], 0x4a3a2a, 0.2f),
            {x, y, kToothDepth * 0.5f}, {0, 0, random.Range(0.0f, 90.0f)}, {1.3f, 1.0f, 0.45f});
        tooth->m_dirts.push_back(&dirt->transform());
    }
    tooth->m_shinyFX = EffectBuilder::Sparkle(&object->transform(), {0, 0, 0.4f}, false);
    tooth->m_gemDropFX = EffectBuilder::GemBurst(&object->transform(), {0, 0, 0.5f});
    tooth->m_gemDropFX->transform().SetLocalEulerAngles({-60, 0, 0});
    engine::GameObject* label = ModelKit::Node("Multiplier", &object->transform(),
                                               {0, upper ? 1.2f : -1.2f, 0.4f}, {}, engine::Vector3(0.0f));
    tooth->m_texpMultiplier = &label->transform();
    return tooth;
}

// The big head of the teeth forms: a huge face with an open mouth and six giant teeth, facing +z in
// its own frame.
void BuildBigHead(engine::Transform* head, Finisher& finisher) {
    const float R = kBigRadius;
    auto skin = ContentMaterials::ToonShaded(0xffcfb0, 0xe39a94, 0.45f);
    ModelKit::Part("Skull", head, MeshFactory::Sphere(R, 48, 32), skin, {0, R * 0.95f, 0});
    ModelKit::Part("Hair", head, MeshFactory::Hemisphere(R * 1.05f, 40, 14),
                   ContentMaterials::ToonShaded(0x7a4a32, 0x5a3a5a, 0.35f), {0, R * 0.95f, 0}, {-35, 0, 0});
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        ModelKit::Part("Ear", head, MeshFactory::Sphere(R * 0.22f, 18, 12), skin,
                       {s * R * 0.98f, R * 0.95f, 0}, {}, {0.45f, 1.0f, 0.75f});
        ModelKit::Part("EyeWhite", head, MeshFactory::Sphere(R * 0.18f, 24, 16),
                       ContentMaterials::Glossy(0xffffff, 0.2f), {s * R * 0.34f, R * 1.3f, R * 0.86f});
        ModelKit::Part("Iris", head, MeshFactory::Sphere(R * 0.1f, 18, 12),
                       ContentMaterials::Glossy(0x5a7ad9, 0.1f), {s * R * 0.34f, R * 1.26f, R * 1.025f}, {},
                       {1, 1, 0.35f});
        ModelKit::Part("Pupil", head, MeshFactory::Sphere(R * 0.05f, 14, 10),
                       ContentMaterials::Toon(0x1a1426, 0.0f), {s * R * 0.34f, R * 1.26f, R * 1.055f}, {},
                       {1, 1, 0.35f});
        ModelKit::Part("Brow", head, MeshFactory::Capsule(R * 0.04f, R * 0.3f, 10, 4),
                       ContentMaterials::Toon(0x5a3a2a), {s * R * 0.34f, R * 1.55f, R * 0.8f},
                       {0, 0, 90.0f + s * 8.0f});
        ModelKit::Part("Cheek", head, MeshFactory::Sphere(R * 0.14f, 16, 10),
                       ContentMaterials::Toon(0xff9aa8, 0.2f), {s * R * 0.58f, R * 0.82f, R * 0.74f}, {},
                       {1, 0.7f, 0.5f});
    }
    ModelKit::Part("Nose", head, MeshFactory::Sphere(R * 0.12f, 16, 10),
                   ContentMaterials::ToonShaded(0xf2b39a, 0xd99a8c), {0, R * 1.05f, R * 0.98f});
    // The mouth: lips around a dark cavity, the teeth in two rows of three.
    const Vector3 mouth{0, R * 0.58f, R * 0.84f};
    ModelKit::Part("Cavity", head, MeshFactory::Sphere(R * 0.55f, 32, 20),
                   ContentMaterials::Toon(0x5a1f3a, 0.1f), mouth, {}, {1.0f, 0.8f, 0.2f});
    ModelKit::Part("Lips", head, MeshFactory::Torus(R * 0.5f, R * 0.07f, 40, 10),
                   ContentMaterials::ToonShaded(0xe86a7a, 0xc9506a), mouth, {90, 0, 0}, {1.12f, 1.0f, 0.9f});
    ModelKit::Part("TongueInside", head, MeshFactory::Sphere(R * 0.25f, 20, 12),
                   ContentMaterials::Toon(0xff7f9a, 0.3f), mouth + Vector3(0, -R * 0.12f, 0.1f), {},
                   {1.2f, 0.5f, 0.6f});
    engine::Transform* teeth = &ModelKit::Node("Teeth", head, mouth + Vector3(0, 0, 0.8f))->transform();
    int index = 0;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3; ++i) {
            const float x = (static_cast<float>(i) - 1.0f) * (kToothWidth + 0.08f);
            const float y = row == 0 ? 0.68f : -0.68f;
            finisher.m_finisherToothArray.push_back(BuildTooth(teeth, index++, {x, y, 0.0f}, row == 0));
        }
    auto* cleaner =
        ModelKit::Node("Cleaner", head, mouth + Vector3(0, 0, 1.0f))->AddComponent<FinisherCleaner>();
    cleaner->m_cleaninToothParticle = EffectBuilder::Foam(&cleaner->transform(), 0xd8f4ff);
}

} // namespace

void FinisherBuilder::Build(engine::GameObject& root) {
    auto* finisher = root.AddComponent<Finisher>();
    engine::Transform* r = &root.transform();

    // Teeth forms: the big head faces +x, toward the track; the camera looks at it from the track side.
    const engine::Vector3 headEuler{0, 90, 0};
    finisher->m_headPosFinisherV1 = &ModelKit::Node("HeadPosV1", r, {0, 0, 0}, headEuler)->transform();
    finisher->m_headPosFinisherV0 = &ModelKit::Node("HeadPosV0", r, {-0.5f, 0, 0}, headEuler)->transform();
    engine::GameObject* head = ModelKit::Node("HeadFinisher", r, {0, 0, 0}, headEuler);
    finisher->m_headFinisher = &head->transform();
    BuildBigHead(&head->transform(), *finisher);
    const float teethX = kBigRadius * 0.84f + 1.1f;
    const float mouthY = kBigRadius * 0.58f;

    engine::GameObject* cam = ModelKit::Node("FinisherVirtualCam", r);
    PoseCamera(*cam, {teethX + 12.5f, mouthY + 2.4f, 0.0f}, {teethX, mouthY + 0.4f, 0.0f}, 55.0f);
    finisher->finisherVirtualCam = cam->GetComponent<engine::VirtualCamera>();

    // Pressure washer: the aim rectangle lies on the teeth's front plane (x), spanning the rows in y
    // and the teeth in z; the nozzle's barrel points along its local +x.
    finisher->m_delimitationTopLeft =
        &ModelKit::Node("AimTopLeft", r, {teethX, mouthY + 1.3f, -1.9f})->transform();
    finisher->m_delimitationBotRight =
        &ModelKit::Node("AimBotRight", r, {teethX + 4.5f, mouthY - 1.3f, 1.9f})->transform();
    engine::GameObject* karcher = ModelKit::Node("Karcher", r, {teethX + 5.0f, mouthY - 1.4f, 1.6f});
    finisher->m_karcher = &karcher->transform();
    engine::Transform* k = &karcher->transform();
    ModelKit::Part("Lance", k, MeshFactory::Cylinder(0.09f, 1.6f, 12), ContentMaterials::Glossy(0x9aa4b8),
                   {0.4f, 0, 0}, {0, 0, 90});
    ModelKit::Part("Gun", k, MeshFactory::RoundedBox({0.8f, 0.45f, 0.35f}, 0.12f, 3),
                   ContentMaterials::Glossy(0xffd23b), {-0.55f, 0, 0});
    ModelKit::Part("Grip", k, MeshFactory::RoundedBox({0.25f, 0.6f, 0.3f}, 0.1f, 3),
                   ContentMaterials::Glossy(0x3a3a4a), {-0.7f, -0.4f, 0}, {0, 0, -15});
    ModelKit::Part("Tip", k, MeshFactory::Cone(0.14f, 0.25f, 12), ContentMaterials::Glossy(0x3a3a4a),
                   {1.25f, 0, 0}, {0, 0, -90});
    finisher->m_startWaterPos = &ModelKit::Node("StartWaterPos", k, {1.35f, 0, 0})->transform();
    engine::GameObject* jet = ModelKit::Node("WaterJet", k, {1.35f, 0, 0}, {0, 90, 0});
    engine::ParticleSystem* water = EffectBuilder::WaterSplash(&jet->transform());
    water->shapeAngle = 3.0f;
    water->startSpeed = {16.0f, 18.0f};
    water->startLifetime = {0.35f, 0.4f};
    water->gravity = {0, -2.0f, 0};
    water->rateOverTime = 70.0f;
    water->playOnAwake = true;
    finisher->m_waterHitFx = EffectBuilder::WaterSplash(r, {teethX, mouthY, 0});
    finisher->m_waterHitFx->transform().SetLocalEulerAngles({0, 90, 0});
    finisher->m_CleanedFx = EffectBuilder::Sparkle(&head->transform(), {0, mouthY + 1.5f, kBigRadius}, true);
    finisher->m_CleanedFx->playOnAwake = true;
    finisher->m_FxToothScratch = EffectBuilder::Foam(r, 0xffffff, {teethX, mouthY, 0});
    finisher->m_FxToothScratch->loop = true;
    finisher->m_FxToothScratch->rateOverTime = 30.0f;
    finisher->m_FxToothScratch->bursts.clear();

    // Cannon form: the row of heads down the centre line, the cannon before it.
    engine::GameObject* row = ModelKit::Node("NewHeadFinisher", r, {kTrackX, 0, -4.0f});
    finisher->m_newHeadFinisher = &row->transform();
    finisher->m_headCount = kRowHeadCount;
    finisher->m_offsetBetweenHeads = kRowSpacing;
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

    engine::GameObject* camV3 = ModelKit::Node("FinisherVirtualCamV3", r, {kTrackX + 6.0f, 7.0f, 16.0f});
    auto* v3 = camV3->AddComponent<engine::VirtualCamera>();
    v3->priority = 0;
    v3->fieldOfView = 55.0f;
    v3->SetFollow(&mun->transform());
    v3->followOffset = {3.0f, 6.5f, 9.5f};
    v3->followDamping = {0.3f, 0.3f, 0.3f};
    v3->SetLookAt(&mun->transform());
    v3->lookAtOffset = {0, 0, -5.0f};
    v3->lookAtDamping = 0.2f;
    finisher->finisherVirtualCamV3 = v3;
    finisher->m_finisherToothpaste = projectile;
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
