// Small helpers the model builders share: an empty node, a child drawing one mesh with one or more
// materials, and trigger volumes on a chosen layer with a tag. A part drawing a MeshFactory primitive
// gets the primitive's levels of detail.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class ModelKit {
public:
    static engine::GameObject* Node(std::string name, engine::Transform* parent,
                                    const engine::Vector3& position = {}, const engine::Vector3& euler = {},
                                    const engine::Vector3& scale = engine::Vector3(1.0f));
    // A child drawing `mesh` with `material`; returns its renderer.
    static engine::MeshRenderer* Part(std::string name, engine::Transform* parent,
                                      std::shared_ptr<engine::Mesh> mesh,
                                      std::shared_ptr<engine::Material> material,
                                      const engine::Vector3& position = {}, const engine::Vector3& euler = {},
                                      const engine::Vector3& scale = engine::Vector3(1.0f));
    // The same with one material per submesh.
    static engine::MeshRenderer*
    MultiPart(std::string name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
              std::vector<std::shared_ptr<engine::Material>> materials, const engine::Vector3& position = {},
              const engine::Vector3& euler = {}, const engine::Vector3& scale = engine::Vector3(1.0f));
    // The levels of detail MeshFactory keeps for `mesh` on `renderer`, made when first drawn (nothing for
    // other meshes).
    static void AddLevelsOfDetail(engine::MeshRenderer& renderer, const engine::Mesh* mesh);
    static engine::BoxCollider* BoxTrigger(engine::GameObject& object, const engine::Vector3& size,
                                           const engine::Vector3& center, int layer,
                                           const char* tag = nullptr);
    static engine::SphereCollider* SphereTrigger(engine::GameObject& object, float radius,
                                                 const engine::Vector3& center, int layer,
                                                 const char* tag = nullptr);
};

} // namespace game
