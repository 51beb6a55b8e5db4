// What the head builder made, for the recipe that adds the gameplay components: the nodes and
// renderers the head model and the element point at.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <vector>

namespace game {

struct HeadParts {
    engine::GameObject* root = nullptr;
    // The head model (what bounces and swings), child of the root.
    engine::GameObject* model = nullptr;
    engine::SkinnedMeshRenderer* headSkin = nullptr;
    std::vector<engine::MeshRenderer*> topTeeth;
    std::vector<engine::MeshRenderer*> bottomTeeth;
    std::vector<engine::GameObject*> dirtyMouthElements;
    engine::GameObject* tongueIn = nullptr;
    engine::GameObject* tongueOut = nullptr;
    engine::BoxCollider* tongueCollider = nullptr;
    engine::Transform* rightEye = nullptr;
    engine::Transform* leftEye = nullptr;
    engine::Animator* animator = nullptr;
    // The brushing surface: its origin is where the brush's lowest point rests.
    engine::GameObject* brushSurface = nullptr;

    engine::ParticleSystem* cleanFx = nullptr;
    engine::ParticleSystem* cleanFoamFx = nullptr;
    engine::ParticleSystem* dirtFoamFx = nullptr;
    engine::GameObject* gemFx = nullptr;
    std::vector<engine::ParticleSystem*> emojiHappy;
    std::vector<engine::ParticleSystem*> emojiPuke;
    // Where a floating reward label goes.
    engine::Transform* labelAnchor = nullptr;
};

} // namespace game
