/*
 * Plays the tooth-cleaning effect, or does nothing when none is assigned.
 */
#include "game/finisher/FinisherCleaner.h"

#include "engine/render/ParticleSystem.h"

namespace game {

void FinisherCleaner::PlayCleaningTooth() {
    if (m_cleaninToothParticle)
        m_cleaninToothParticle->Play();
}

} // namespace game
