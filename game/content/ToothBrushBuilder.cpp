/*
 * Builds the node tree under the given root and stores each node the game logic needs in the
 * ToothBrush added first. What must follow the brush's height hangs from Model, and what must also
 * tilt with it hangs from Head below that. The decor holder alone sits directly on the root.
 */
#include "game/content/ToothBrushBuilder.h"

#include "engine/render/BlobShadow.h"
#include "engine/render/MeshFactory.h"
#include "game/content/ContentMaterials.h"
#include "game/content/EffectBuilder.h"
#include "game/content/ModelKit.h"
#include "game/content/ToothBrushModelBuilder.h"
#include "game/content/TrackPieceBuilder.h"
#include "game/content/TriggerForwarder.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/ToothBrush.h"

namespace game {

void ToothBrushBuilder::Build(engine::GameObject& root) {
    auto* brush = root.AddComponent<ToothBrush>();
    engine::Transform* r = &root.transform();

    // A node of its own lets the brush change height while the root stays at track level.
    engine::GameObject* model = ModelKit::Node("Model", r, {0, kRestHeight, 0});
    brush->m_model = &model->transform();
    auto* shadow = model->AddComponent<engine::BlobShadow>();
    shadow->radius = 0.75f;
    shadow->fadeHeight = 6.0f;
    shadow->offset = {0, 0, 0.6f};

    // The trigger volume follows the model's height and covers the brush head and neck.
    ModelKit::BoxTrigger(*model, {0.7f, 0.75f, 1.9f}, {0, -0.12f, 0.45f}, GameLayers::kToothBrush);
    // The trigger is on Model but ToothBrush is on the root, so its events need this hand-over.
    model->AddComponent<TriggerForwarder>()->m_target = brush;

    engine::GameObject* head = ModelKit::Node("Head", &model->transform());
    brush->m_head = &head->transform();
    // The enlargement is kept on this node; HeadParent is its sibling, so the paste is built
    // unscaled.
    engine::GameObject* container =
        ModelKit::Node("ToothBrushContainer", &head->transform(), {}, {}, engine::Vector3(kModelScale));
    brush->m_toothbrushContainer = &container->transform();

    // The paste rides on top of the brush head; the holder moves onto the model's head node.
    engine::GameObject* headParent = ModelKit::Node("HeadParent", &head->transform());
    brush->m_headParent = &headParent->transform();
    engine::GameObject* collectible =
        ModelKit::Node("Collectible", &headParent->transform(), {0, 0.09f, -0.02f});
    brush->m_collectible = &collectible->transform();
    engine::GameObject* fever = ModelKit::Node("PasteFever", &collectible->transform());
    TrackPieceBuilder::BuildPaste(*fever, 0xffb8ec, 0x7afff0);
    // Built in advance and kept switched off until fever needs it.
    fever->SetActive(false);
    brush->m_pasteFever = fever;

    brush->m_eyesTarget = &ModelKit::Node("EyesTarget", &model->transform(), {0, -0.3f, 0})->transform();
    // 0.38 x 1.25 = 0.475 below the model's origin, which is 2.575 above the root at rest. It uses
    // the constants so that it follows a change of either.
    brush->m_hitPosMin = &ModelKit::Node("HitPosMin", &model->transform(),
                                         {0, -ToothBrushModelBuilder::kBristleDepth * kModelScale, 0})
                              ->transform();
    // At rest this is 3.05 + 2.5 = 5.55 above the root.
    brush->m_startRaycastPos =
        &ModelKit::Node("StartRaycastPos", &model->transform(), {0, 2.5f, 0})->transform();
    brush->m_layerMaskforMovingToothBrush = GameLayers::kToothBrushProbeMask;

    brush->m_feverModeParticles = EffectBuilder::FeverSparks(&model->transform(), {0, 0, 0.3f});
    // Keeps the sparks from starting together with the brush.
    brush->m_feverModeParticles->playOnAwake = false;
    brush->m_feverModeTrailFx = EffectBuilder::FeverTrail(&model->transform(), {0, -0.38f, 0.1f});

    // Hung from the root, so decor does not rise and fall with the model.
    brush->m_decorContainer = &ModelKit::Node("DecorContainer", r)->transform();
}

} // namespace game
