/*
 * Aims the cannon's barrel and stops its effects, skipping references that are null.
 */
#include "game/finisher/Cannon.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void Cannon::Start() {
    if (m_barrel)
        m_startCannonRotation = m_barrel->localRotation();
}

void Cannon::SetBarrelRotation(const engine::Vector3& target) {
    if (!m_barrel)
        return;
    engine::Vector3 dir = target - m_barrel->position();
    // A target on top of the barrel gives no direction to normalize, so the barrel keeps its
    // rotation.
    if (glm::length(dir) < 0.00001f)
        return;
    m_barrel->SetRotation(engine::math::LookRotation(glm::normalize(dir)) * m_startCannonRotation);
}

void Cannon::StopPS() {
    if (m_vaccumParticle)
        m_vaccumParticle->Stop();
    if (m_smokeParticle)
        m_smokeParticle->Stop();
}

} // namespace game
