/*
 * Moves a component between dormant and live by recomputing one condition from its own flags and
 * its object's activity, so callers change a flag and then call Refresh. RunDestroy bypasses that
 * path and sets m_destroyed, after which Refresh can no longer wake the component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return m_gameObject->transform();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Refresh();
}

void Component::RunAwake() {
    if (m_awoken || m_destroyed)
        return;
    m_awoken = true;
    Awake();
}

void Component::Refresh() {
    bool objectLive = m_gameObject->activeInHierarchy() && m_gameObject->IsAwakeable();
    if (objectLive && !m_awoken)
        RunAwake();
    bool shouldBeLive = objectLive && m_enabled && m_awoken && !m_destroyed;
    if (shouldBeLive == m_live)
        return;
    // Flipped before the callbacks, so a nested Refresh that finds the same state returns early.
    m_live = shouldBeLive;
    if (m_live) {
        OnBecameLive();
        OnEnable();
    } else {
        OnDisable();
        OnBecameDormant();
    }
}

void Component::RunDestroy() {
    if (m_destroyed)
        return;
    if (m_live) {
        m_live = false;
        OnDisable();
        OnBecameDormant();
    }
    m_destroyed = true;
    if (m_awoken)
        OnDestroy();
}

} // namespace engine
