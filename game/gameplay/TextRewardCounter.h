// The floating praise label above a head: pops the word for the level's current streak.
#pragma once

namespace game {

class TextRewardCounter {
public:
    void SetRewardTxt();
};

} // namespace game
