#include "game/gameplay/GameLayers.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

namespace game {

void GameLayers::NameLayers() {
    engine::LayerMask::SetLayerName(kTrackSurface, "TrackSurface");
    engine::LayerMask::SetLayerName(kTeeth, "Teeth");
    engine::LayerMask::SetLayerName(kToothBrush, "ToothBrush");
    engine::LayerMask::SetLayerName(kTriggers, "Triggers");
    // The pickups', bars' and collectibles' triggers do not react to the track nor to each other: a
    // toothpaste pickup standing on the ground, or a collectible placed at its step, must not be taken
    // for a stranger that switches the pickup off. Ray casts are not affected.
    if (engine::Runtime::HasCurrent()) {
        engine::Physics::IgnoreLayerCollision(kTriggers, kTrackSurface);
        engine::Physics::IgnoreLayerCollision(kTriggers, kTriggers);
        engine::Physics::IgnoreLayerCollision(kTriggers, kTeeth);
    }
}

} // namespace game
