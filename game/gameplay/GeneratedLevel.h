// A level whose track is drawn at random when it is built (GeneratedTrack) instead of authored step by
// step. Everything else is the Level's: speeds, sky, the first speed-bonus wait, tutorial, finish line
// and its effect, fever, gems, revive, and the swap of the monster heads to the equipped ones after a
// visit to the shop. The heads are drawn from the environment's head lists; the track is laid out with
// the same gaps as an authored level (TrackLayout).
#pragma once

#include "game/gameplay/Level.h"

#include <cstdint>

namespace engine {
class Random;
}

namespace game {

struct GeneratedTrack;

class GeneratedLevel : public Level {
public:
    // --- authored ---
    int32_t m_elementToInstantiateCount = 15;
    int32_t m_minSpaceBetweenToothPast = 5;
    int32_t m_maxSpaceBetweenToothPast = 8;
    int32_t m_minTongueOutCount = 1;
    // Exclusive: at most m_maxTongueOutCount - 1 tongues out per group.
    int32_t m_maxTongueOutCount = 3;
    float m_luckHumanWithWhiteToothpaste = 0.5f;
    float m_luckZombieWithShit = 0.5f;

    // The draws come from here (the shared generator when null).
    engine::Random* random = nullptr;

    // The track drawn at creation.
    const GeneratedTrack& track() const;

protected:
    void InitLevel() override;

private:
    std::shared_ptr<const GeneratedTrack> m_track;
};

} // namespace game
