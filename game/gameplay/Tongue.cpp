/*
 * Makes a head's tongue react to a hit, using the animator and collider borrowed from its parent
 * element.
 */
#include "game/gameplay/Tongue.h"

#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "game/gameplay/GpeElement.h"

namespace game {

void Tongue::Awake() {
    TakeFromElement();
}

void Tongue::TakeFromElement() {
    if (!m_element)
        m_element = gameObject().GetComponentInParent<GpeElement>();
    if (!m_element)
        return;
    m_animator = m_element->TongueAnimator();
    m_collider = m_element->TongueCollider();
}

void Tongue::Impact() {
    // Retries the lookup when either part is still null after Awake.
    if (!m_animator || !m_collider)
        TakeFromElement();
    if (m_animator)
        m_animator->SetFloat("TongueSpeed", 2.0f);
    if (m_collider)
        m_collider->SetEnabled(false);
}

} // namespace game
