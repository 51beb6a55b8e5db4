/*
 * Knocks a struck trap down; the collider goes off before the model check, so a trap without a
 * model still stops triggering.
 */
#include "game/gameplay/SpikeTrap.h"

#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

namespace game {

void SpikeTrap::Impact() {
    if (m_collider)
        m_collider->SetEnabled(false);
    if (!m_model)
        return;
    engine::Vector3 fallen =
        m_bottomTrap ? engine::Vector3(-90.0f, 0.0f, 0.0f) : engine::Vector3(0.0f, -90.0f, 0.0f);
    engine::Tweens::LocalRotate(*m_model, engine::math::Euler(fallen), 0.5f);
}

} // namespace game
