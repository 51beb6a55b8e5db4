// Templates ("prefabs") are recipes: a function that builds a fresh hierarchy (models, colliders,
// components with their authored fields) under a root object. Instantiate runs the recipe inside a
// construction scope, so every component's Awake and OnEnable run after the recipe has set its fields,
// and before Instantiate returns.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <functional>
#include <string>

namespace engine {

struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;

    bool IsValid() const { return static_cast<bool>(build); }
};

GameObject* Instantiate(const Template& recipe, Transform* parent = nullptr);
GameObject* Instantiate(const Template& recipe, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Instantiates and returns the component of type T on the new root (nullptr if it has none).
template <typename T>
T* Instantiate(const Template& recipe, Transform* parent = nullptr) {
    GameObject* root = Instantiate(recipe, parent);
    return root ? root->GetComponent<T>() : nullptr;
}

// Shorthands for the runtime's deferred destruction.
inline void Destroy(GameObject* object, float delaySeconds = 0.0f) {
    Runtime::Current().Destroy(object, delaySeconds);
}
inline void Destroy(Component* component) {
    Runtime::Current().Destroy(component);
}

} // namespace engine
