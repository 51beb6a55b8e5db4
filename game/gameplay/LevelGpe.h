// One step of a level's track, as authored in a level file, in track order.
#pragma once

#include "game/gameplay/GpeType.h"

namespace game {

struct LevelGpe {
    GpeType gpeType = GpeType::NormalHead;
    // Heads only: the head sticks its tongue out and cannot be brushed.
    bool isTongueOut = false;
    // Obstacles only: which of the three bars are shown.
    bool lowObstacleEnabled = false;
    bool mediumObstacleEnabled = false;
    bool highObstacleEnabled = false;
    // Also place a collectible finisher above this step (any kind).
    bool collectibleLinkToGpe = false;
    // Height of collectibles placed at this step: their y is CollectibleHigh + 1.3.
    float CollectibleHigh = 0.0f;
};

} // namespace game
