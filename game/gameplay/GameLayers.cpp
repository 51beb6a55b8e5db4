#include "game/gameplay/GameLayers.h"

namespace game {

void GameLayers::NameLayers() {
    engine::LayerMask::SetLayerName(kTrackSurface, "TrackSurface");
    engine::LayerMask::SetLayerName(kTeeth, "Teeth");
    engine::LayerMask::SetLayerName(kToothBrush, "ToothBrush");
    engine::LayerMask::SetLayerName(kTriggers, "Triggers");
}

} // namespace game
