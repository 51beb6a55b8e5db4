// A combo text: shown from `comboCount` brushes in a row on.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct TextReward {
    int32_t comboCount = 0;
    std::string rewardText;
};

} // namespace game
