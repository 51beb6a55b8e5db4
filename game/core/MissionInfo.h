// One daily mission: what it counts, the target count and the soft currency it pays when claimed.
#pragma once

#include "game/core/MissionType.h"

#include <cstdint>

namespace game {

struct MissionInfo {
    MissionType missionType = MissionType::CollectXSoftCurrency;
    int32_t value = 0;
    // Authored but not consulted: every mission pays soft currency.
    bool rewardIsRndItem = false;
    int32_t reward = 0;
};

} // namespace game
