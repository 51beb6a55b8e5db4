// Small fixtures for the finisher family's tests: the application (configuration with multiplier
// colours, a catalog with a cannon item) and builders of giant teeth made of plain objects.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ApplicationManagerFixture.h"
#include "game/finisher/FinisherTooth.h"
#include "game/gameplay/GameLayers.h"

#include <string>
#include <vector>

namespace finisher_test {

inline const std::vector<engine::Color>& MultiplierColors() {
    static const std::vector<engine::Color> kColors = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f},
                                                       {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f},
                                                       {0.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 1.0f, 1.0f}};
    return kColors;
}

class FinisherFixture : public testing_support::ApplicationManagerFixture {
protected:
    FinisherFixture() {
        config.game.colorMultiplier = MultiplierColors();
        config.game.finisherScratchValueNeeded = 1.0f;
        config.game.finisherTeethToCleanCount = 3;
    }

    // A tooth under `parent` (or at the root) at `position`: `dirtCount` dirt pieces as children, a
    // renderer with three materials, and a unit box collider on the teeth layer.
    game::FinisherTooth* BuildTooth(const engine::Vector3& position, int dirtCount,
                                    engine::Transform* parent = nullptr) {
        engine::Template recipe{
            "Tooth", [dirtCount](engine::GameObject& root) {
                root.SetLayer(game::GameLayers::kTeeth);
                root.AddComponent<engine::BoxCollider>();
                auto* renderer = root.AddComponent<engine::MeshRenderer>();
                renderer->SetSharedMaterials({engine::Material::Create(engine::ShaderKind::Transparent),
                                              engine::Material::Create(engine::ShaderKind::ToonLit),
                                              engine::Material::Create(engine::ShaderKind::Transparent)});
                // The preview highlight is off until the preview runs.
                renderer->sharedMaterials()[2]->SetFloat("_Opacity", 0.0f);
                auto* label = engine::GameObject::Create("Label", &root.transform());
                label->transform().SetLocalScale(engine::Vector3(0.0f));
                auto* tooth = root.AddComponent<game::FinisherTooth>();
                tooth->m_toothMeshRend = renderer;
                tooth->m_texpMultiplier = &label->transform();
                for (int i = 0; i < dirtCount; ++i) {
                    auto* dirt = engine::GameObject::Create("Dirt" + std::to_string(i), &root.transform());
                    tooth->m_dirts.push_back(&dirt->transform());
                }
            }};
        engine::GameObject* root =
            engine::Instantiate(recipe, position, engine::Quaternion(1, 0, 0, 0), parent);
        return root->GetComponent<game::FinisherTooth>();
    }

    static float Overlay(game::FinisherTooth& tooth) {
        return tooth.m_toothMeshRend->materials()[0]->GetFloat("_Opacity");
    }
};

} // namespace finisher_test
