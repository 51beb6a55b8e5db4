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

// The type's name as the data files and the automation state spell it.
constexpr const char* MissionTypeName(MissionType type) {
    switch (type) {
    case MissionType::CollectXSoftCurrency:
        return "CollectXSoftCurrency";
    case MissionType::HeadCleanCount:
        return "HeadCleanCount";
    case MissionType::FeverCount:
        return "FeverCount";
    case MissionType::LevelCount:
        return "LevelCount";
    }
    return "?";
}

} // namespace game
