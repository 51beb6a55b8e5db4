// A game object: a name, a tag, a layer, an active flag, a Transform and the components it owns.
//
// Objects are created with GameObject::Create (or Instantiate, for templates) and owned by the
// runtime; they are destroyed with Destroy, which takes effect at the end of the frame (the object stays
// usable until then). Activity: an object is active in the hierarchy when it and all its ancestors are
// active. Changing that runs OnEnable / OnDisable on the enabled components of every object affected.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Behaviour;
// Records which per-step callbacks a behaviour's type overrides (Behaviour.h).
template <typename T>
void NoteBehaviourCallbacks(T& component);

class GameObject final : public Object {
public:
    // Creates an active object under `parent` (or as a root of the active scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    // Physics and camera layer, 0..31.
    int layer() const { return m_layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Marked by Destroy; the object goes away at the end of the frame.
    bool IsDestroying() const { return m_destroying; }
    Scene* scene() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    Handle<GameObject> handle() { return Handle<GameObject>(this); }

    // Delivers a trigger contact to the live components of this object.
    void SendTriggerEnter(Collider& other);

    // --- runtime internals ---
    // False while the object is being built by a template recipe: its components wake when the recipe ends.
    bool IsAwakeable() const { return !m_underConstruction; }
    void FinishConstruction();
    void OnParentChanged();
    void RefreshSubtree();
    void RefreshComponents();
    void RunDestroySubtree();
    void SetSceneRoot(Scene* scene) { m_scene = scene; }
    void MarkDestroying();
    size_t m_runtimeSlot = 0;

private:
    friend class Runtime;
    explicit GameObject(std::string name);
    void AdoptComponent(Component* component);
    std::unique_ptr<Component> ReleaseComponent(Component* component);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroying = false;
    bool m_underConstruction = false;
    Scene* m_scene = nullptr;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    if constexpr (std::is_base_of_v<Behaviour, T>)
        NoteBehaviourCallbacks(*component);
    m_components.push_back(std::move(owned));
    AdoptComponent(component);
    return component;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components)
        if (auto* typed = dynamic_cast<T*>(c.get()))
            return typed;
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy())
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (Transform* child : m_transform.children())
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto visit = [&](const GameObject& go, auto& self) -> void {
        if (!includeInactive && !go.activeInHierarchy())
            return;
        for (const auto& c : go.m_components)
            if (auto* typed = dynamic_cast<T*>(c.get()))
                out.push_back(typed);
        for (Transform* child : go.m_transform.children())
            self(child->gameObject(), self);
    };
    visit(*this, visit);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &m_transform; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>())
            return found;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

} // namespace engine
