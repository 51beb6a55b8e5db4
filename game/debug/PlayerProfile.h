// A kind of player for the economy report: how well the bot plays the run, how often it takes an offer
// that needs a rewarded video, and what it buys on the home screen.
//
//   casual  misses about one decision in six, watches a video for one offer in ten, buys only items
//   good    misses one decision in thirty, watches one offer in three, buys the gem-value upgrade and items
//   whale   misses one decision in twelve, watches every offered video, buys both upgrades and items
//
// Every profile takes the free multiplier and the plain paths the bot always takes (AutoPlayer).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct PlayerProfile {
    std::string name;
    // Chance that the bot reacts in time to a change in what the brush should do (press or lift).
    float accuracy = 1.0f;
    // Chance that it takes an offer paid with a rewarded video (the gauge multiplier, a free upgrade
    // level, a further bonus card).
    float videoRate = 0.0f;
    bool buysGemUpgrade = false;
    bool buysFeverUpgrade = false;

    static constexpr std::string_view kDefaultName = "casual";

    // The profile of that name, or nothing.
    static std::optional<PlayerProfile> Named(std::string_view name);
    static std::vector<PlayerProfile> All();
};

} // namespace game
