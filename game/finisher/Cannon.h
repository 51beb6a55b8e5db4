// The cannon model of the cannon finisher (unlockable content of the cannon type, also shown in the
// shop): the aimable barrel, the muzzle where the projectile sits, the toothbrush's parking spot and
// two particle effects. References are set by the cannon's template and may be null.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
class ParticleSystem;
} // namespace engine

namespace game {

class Cannon : public engine::Behaviour {
public:
    engine::Transform* m_barrel = nullptr;
    engine::Transform* m_cannonHole = nullptr;
    engine::Transform* m_toothBrushPosition = nullptr;
    engine::ParticleSystem* m_vaccumParticle = nullptr;
    engine::ParticleSystem* m_smokeParticle = nullptr;

    engine::Transform* cannonHole() const { return m_cannonHole; }
    engine::Transform* toothBrushPosition() const { return m_toothBrushPosition; }
    engine::ParticleSystem* vaccumParticle() const { return m_vaccumParticle; }
    engine::ParticleSystem* smokeParticle() const { return m_smokeParticle; }

    // Records the barrel's local rotation.
    void Start() override;
    // Turns the barrel to look from its position toward `target` (world), composed with the recorded
    // start rotation: world rotation = look rotation * start rotation.
    void SetBarrelRotation(const engine::Vector3& target);
    // Stops both particle systems.
    void StopPS();

    engine::Quaternion startCannonRotation() const { return m_startCannonRotation; }

private:
    engine::Quaternion m_startCannonRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace game
