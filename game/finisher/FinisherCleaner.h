// A cleaning-effect holder on the finisher's head: plays its particle effect on demand (from an
// animation or a tool; the game code does not call it).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class FinisherCleaner : public engine::Behaviour {
public:
    engine::ParticleSystem* m_cleaninToothParticle = nullptr;

    void PlayCleaningTooth();
};

} // namespace game
