// The haptics switch: every haptic pulse of the game goes through Haptic, which plays the preset only
// while activeState is on (false until the start-up sequence copies the saved vibration setting).
#pragma once

#include "engine/platform/Haptics.h"

namespace game {

class Vibration {
public:
    static inline bool activeState = false;

    static void Haptic(engine::HapticPreset preset) {
        if (activeState)
            engine::Haptics::Play(preset);
    }
    static void SetHapticsActive(bool active) { activeState = active; }
};

} // namespace game
