/*
 * Builds a live object hierarchy from a recipe: it creates a root under the given parent, places
 * it and lets the recipe fill it in.
 */
#include "engine/core/Template.h"

#include "engine/core/Log.h"

namespace engine {

GameObject* Instantiate(const Template& recipe, Transform* parent) {
    return Instantiate(recipe, Vector3(0.0f), Quaternion(1, 0, 0, 0), parent);
}

GameObject* Instantiate(const Template& recipe, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!recipe.IsValid()) {
        Log::Error("Instantiate: template '{}' has no recipe", recipe.name);
        return nullptr;
    }
    Runtime::ConstructionScope scope;
    // The pose is set before the recipe runs, so the recipe can read or override it; both values
    // are relative to the parent.
    GameObject* root = GameObject::Create(recipe.name, parent);
    root->transform().SetLocalPosition(position);
    root->transform().SetLocalRotation(rotation);
    recipe.build(*root);
    return root;
}

} // namespace engine
