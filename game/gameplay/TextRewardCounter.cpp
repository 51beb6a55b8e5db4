#include "game/gameplay/TextRewardCounter.h"

namespace game {

void TextRewardCounter::SetRewardTxt() {}
std::string TextRewardCounter::CheckReward() const {
    return {};
}
std::string TextRewardCounter::RewardTextFor(int32_t) {
    return {};
}
WorldLabel* TextRewardCounter::lastLabel() const {
    return m_lastLabel.Get();
}

} // namespace game
