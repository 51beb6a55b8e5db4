// The missions of one day of the mission cycle (three are used).
#pragma once

#include "game/core/MissionInfo.h"

#include <vector>

namespace game {

struct DailyMissionInfos {
    std::vector<MissionInfo> missions;
};

} // namespace game
