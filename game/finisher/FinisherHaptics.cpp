#include "game/finisher/FinisherHaptics.h"

#include "engine/core/Component.h"
#include "game/core/Vibration.h"

namespace game {

void FinisherHaptics::LevelCooldownHaptic(const engine::Component& /*from*/, engine::HapticPreset preset) {
    Vibration::Haptic(preset);
}

} // namespace game
