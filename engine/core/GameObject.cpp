/*
 * Builds game objects, hands their ownership to the runtime and carries activity changes down the
 * transform tree. Activity is not cached: it is worked out from the ancestors on request, and each
 * component then compares it with its own live flag. Teardown is split, with MarkDestroying
 * flagging a subtree and RunDestroySubtree later running its callbacks.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <cassert>

namespace engine {

GameObject::GameObject(std::string name) : m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Runtime& runtime = Runtime::Current();
    GameObject* go = runtime.AdoptObject(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    go->m_underConstruction = runtime.IsConstructing();
    if (parent)
        go->m_transform.SetParent(parent, false);
    else
        go->m_scene = &runtime.sceneManager().activeScene();
    return go;
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0..31");
    m_layer = layer;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &m_transform; t; t = t->parent())
        if (!t->gameObject().m_activeSelf)
            return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    RefreshSubtree();
}

// Only a root keeps a scene pointer, so a child finds its scene by climbing to the top.
Scene* GameObject::scene() const {
    const Transform* t = &m_transform;
    while (t->parent())
        t = t->parent();
    return t->gameObject().m_scene;
}

void GameObject::AdoptComponent(Component* component) {
    // Attach must come first because Refresh dereferences the owner. Awake and OnEnable can
    // therefore run before AddComponent returns.
    component->Attach(*this);
    component->Refresh();
}

void GameObject::OnParentChanged() {
    if (m_transform.parent())
        m_scene = nullptr;
    else if (!m_scene)
        m_scene = &Runtime::Current().sceneManager().activeScene();
    RefreshSubtree();
}

void GameObject::RefreshSubtree() {
    // An object marked for destruction and then deactivated gets no OnDisable here; its live
    // components receive it from RunDestroy.
    if (m_destroying && !activeInHierarchy())
        return;
    // Index loops: callbacks may add components or children while we walk.
    for (size_t i = 0; i < m_components.size(); ++i)
        m_components[i]->Refresh();
    auto& children = m_transform.children();
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->gameObject().RefreshSubtree();
}

void GameObject::RefreshComponents() {
    for (size_t i = 0; i < m_components.size(); ++i)
        m_components[i]->Refresh();
}

// Passes ownership to the caller, so dropping the result deletes the component. Returns null when
// this object does not hold it.
std::unique_ptr<Component> GameObject::ReleaseComponent(Component* component) {
    for (auto it = m_components.begin(); it != m_components.end(); ++it) {
        if (it->get() == component) {
            std::unique_ptr<Component> owned = std::move(*it);
            m_components.erase(it);
            return owned;
        }
    }
    return nullptr;
}

// Only clears the flag; components added during construction wake at the next refresh.
void GameObject::FinishConstruction() {
    m_underConstruction = false;
}

void GameObject::MarkDestroying() {
    m_destroying = true;
    for (Transform* child : m_transform.children())
        child->gameObject().MarkDestroying();
}

// Runs a parent's callbacks before its children's and frees nothing.
void GameObject::RunDestroySubtree() {
    for (size_t i = 0; i < m_components.size(); ++i)
        m_components[i]->RunDestroy();
    auto& children = m_transform.children();
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->gameObject().RunDestroySubtree();
}

void GameObject::SendTriggerEnter(Collider& other) {
    // Liveness is tested just before each call, since an earlier handler may have disabled a later
    // component.
    for (size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i]->isActiveAndEnabled())
            m_components[i]->OnTriggerEnter(other);
}

} // namespace engine
