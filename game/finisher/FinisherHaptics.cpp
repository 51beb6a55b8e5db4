/*
 * Sends a haptic pulse through a level that is looked up afresh on each call.
 */
#include "game/finisher/FinisherHaptics.h"

#include "engine/core/Component.h"
#include "game/core/Vibration.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"

namespace game {

void FinisherHaptics::LevelCooldownHaptic(const engine::Component& from, engine::HapticPreset preset) {
    Level* level = from.gameObject().GetComponentInParent<Level>();
    // A level found from the component wins over currentLevel; if both are null, the pulse
    // bypasses the level cooldown.
    if (!level && GameManager::instance)
        level = GameManager::instance->currentLevel;
    if (level)
        level->HapticWithCooldown(preset);
    else
        Vibration::Haptic(preset);
}

} // namespace game
