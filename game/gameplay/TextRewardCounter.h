// The floating praise label above a head: pops the word for the level's current streak. Each call
// creates a WorldLabel over the component's object that turns a little, grows, rises by
// m_popCounterYOffSet canvas units over m_popCounterTimer seconds, fades out and is destroyed. The word
// is kept inside WordZone (the lower third of the screen), under the heads still to come, and its font
// is made smaller when a long word at full size would not fit the zone's width.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/gameplay/WorldLabel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class Level;
struct TextReward;

class TextRewardCounter : public engine::Behaviour {
public:
    // Authored (defaults set here; the head template may override them).
    float m_popCounterScale = 1.5f;
    float m_popCounterYOffSet = 200.0f;
    float m_popCounterTimer = 1.5f;
    // Font size of the word, canvas units.
    static constexpr float kFontSize = 96.0f;

    // The word turns by up to this many degrees.
    static constexpr float kMaxTilt = 25.0f;

    // World units above the head where the label starts.
    float m_popCounterWorldHeight = 1.6f;

    // Pops the word for the level's streak (CounterReward). The head calls it after raising the streak.
    void SetRewardTxt();
    // The word for the current streak, empty when no entry matches.
    std::string CheckReward() const;
    // The word for `streak`: the last textReward entry whose comboCount equals it, else empty.
    static std::string RewardTextFor(int32_t streak);
    static std::string RewardTextFor(const std::vector<TextReward>& rewards, int32_t streak);

    // Where the words show: the lower third of the screen's safe area, less the labels' margin, in the
    // overlay canvas's units.
    static engine::Rect WordZone();
    // The label of the last pop while it lives (tests).
    WorldLabel* lastLabel() const;

private:
    engine::Handle<WorldLabel> m_lastLabel;
};

} // namespace game
