// Haptics of the finisher family: the medium pulses that go through the current level's cooldown
// (so a fast rub does not buzz every step), and the plain presets through the haptics switch.
#pragma once

#include "engine/platform/Haptics.h"

namespace engine {
class Component;
}

namespace game {

class FinisherHaptics {
public:
    // Through the level above `from` (or the game manager's current level) with its cooldown; straight
    // through the haptics switch when no level is found.
    static void LevelCooldownHaptic(const engine::Component& from, engine::HapticPreset preset);
};

} // namespace game
