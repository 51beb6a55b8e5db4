/*
 * Small helpers for putting together models from scene objects. Node creates a placed object, and
 * Part and MultiPart build on it by adding a mesh filter, a renderer and, where the mesh allows
 * it, levels of detail. The two trigger helpers instead work on an object the caller already has,
 * adding a collider and setting the object's layer and tag.
 */
#include "game/content/ModelKit.h"

#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"

namespace game {

// Position, angles and scale are local, so the object moves along with its parent.
engine::GameObject* ModelKit::Node(std::string name, engine::Transform* parent,
                                   const engine::Vector3& position, const engine::Vector3& euler,
                                   const engine::Vector3& scale) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name), parent);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalEulerAngles(euler);
    object->transform().SetLocalScale(scale);
    return object;
}

engine::MeshRenderer* ModelKit::Part(std::string name, engine::Transform* parent,
                                     std::shared_ptr<engine::Mesh> mesh,
                                     std::shared_ptr<engine::Material> material,
                                     const engine::Vector3& position, const engine::Vector3& euler,
                                     const engine::Vector3& scale) {
    engine::GameObject* object = Node(std::move(name), parent, position, euler, scale);
    // Taken before the move, after which `mesh` can no longer be relied on. It does not own the
    // mesh and is only used within this call.
    const engine::Mesh* shape = mesh.get();
    object->AddComponent<engine::MeshFilter>(std::move(mesh));
    engine::MeshRenderer* renderer = object->AddComponent<engine::MeshRenderer>(std::move(material));
    AddLevelsOfDetail(*renderer, shape);
    return renderer;
}

// A null or writable mesh gets no levels. A writable one may still change, for example when blend
// shapes are added. The callback captures nothing and works from the mesh it is handed, so it does
// not depend on this pointer staying valid.
void ModelKit::AddLevelsOfDetail(engine::MeshRenderer& renderer, const engine::Mesh* mesh) {
    // Made when first drawn: a game without a window never builds them.
    if (mesh && mesh->isReadOnly())
        renderer.SetLodLevels(
            [](const engine::Mesh& source) { return engine::MeshFactory::LodChain(source); });
}

engine::MeshRenderer* ModelKit::MultiPart(std::string name, engine::Transform* parent,
                                          std::shared_ptr<engine::Mesh> mesh,
                                          std::vector<std::shared_ptr<engine::Material>> materials,
                                          const engine::Vector3& position, const engine::Vector3& euler,
                                          const engine::Vector3& scale) {
    engine::GameObject* object = Node(std::move(name), parent, position, euler, scale);
    const engine::Mesh* shape = mesh.get();
    object->AddComponent<engine::MeshFilter>(std::move(mesh));
    engine::MeshRenderer* renderer = object->AddComponent<engine::MeshRenderer>();
    // Materials are given in submesh order: the first draws submesh 0, the second submesh 1.
    renderer->SetSharedMaterials(std::move(materials));
    AddLevelsOfDetail(*renderer, shape);
    return renderer;
}

engine::BoxCollider* ModelKit::BoxTrigger(engine::GameObject& object, const engine::Vector3& size,
                                          const engine::Vector3& center, int layer, const char* tag) {
    auto* collider = object.AddComponent<engine::BoxCollider>();
    collider->SetSize(size);
    collider->SetCenter(center);
    collider->SetIsTrigger(true);
    // Layer and tag belong to the whole object, not to the collider, so a second trigger on the
    // same object replaces the layer set for the first.
    object.SetLayer(layer);
    if (tag)
        object.SetTag(tag);
    return collider;
}

engine::SphereCollider* ModelKit::SphereTrigger(engine::GameObject& object, float radius,
                                                const engine::Vector3& center, int layer, const char* tag) {
    auto* collider = object.AddComponent<engine::SphereCollider>();
    collider->SetRadius(radius);
    collider->SetCenter(center);
    collider->SetIsTrigger(true);
    object.SetLayer(layer);
    // A null tag leaves the object's current tag as it is, whereas the layer is replaced on every
    // call.
    if (tag)
        object.SetTag(tag);
    return collider;
}

} // namespace game
