// What a daily mission counts.
#pragma once

#include <cstdint>

namespace game {

enum class MissionType : int32_t {
    CollectXSoftCurrency = 0,
    HeadCleanCount = 1,
    FeverCount = 2,
    LevelCount = 3,
};

} // namespace game
