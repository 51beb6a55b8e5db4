// A component attaches behaviour or data to a game object. Every lifecycle callback is a virtual with
// an empty default; the runtime calls them in this order (see Runtime.h for the frame):
//
//   Awake        once, when the object is first active in the hierarchy (at Instantiate for an
//                object built active; at its first activation otherwise)
//   OnEnable     each time the component becomes enabled and its object active in the hierarchy
//   Start        once, before the first fixed step or frame update (Behaviour only)
//   FixedUpdate / Update / LateUpdate    per step / per frame (Behaviour only)
//   OnTriggerEnter(other)                when its collider starts to overlap another, one being a trigger
//   OnDisable    when disabled, deactivated or destroyed while enabled
//   OnDestroy    once, at the end of the frame in which it (or its object) was destroyed, if it was awoken
//   OnApplicationPause(paused) / OnApplicationQuit    broadcast to every awoken component
#pragma once

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and past its Awake.
    bool isActiveAndEnabled() const { return m_live; }

    template <typename T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

    // Hooks for engine components (renderers, colliders, behaviours) that register with a system while
    // live. Called around OnEnable / OnDisable.
    virtual void OnBecameLive() {}
    virtual void OnBecameDormant() {}

private:
    friend class GameObject;
    friend class Runtime;
    void Attach(GameObject& owner) { m_gameObject = &owner; }
    // Brings the component to the state its flags and its object's activity ask for.
    void Refresh();
    void RunAwake();
    void RunDestroy();

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_live = false;
    bool m_destroyed = false;
};

} // namespace engine

// Components nearly always need their object; the template members are defined there.
#include "engine/core/GameObject.h"
