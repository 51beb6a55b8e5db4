// One won level of the economy report, from the start of its run to the start of the next run (so the
// win screen, the cards, the missions and the home screen's purchases after it count for it).
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct EconomyRow {
    // Levels won so far, this one included.
    int32_t level = 0;
    // Position of the level in the list played.
    int32_t levelIndex = 0;
    int32_t environment = 0;
    // "cannon", "washer" or "scratch".
    std::string finisher;
    uint64_t runGems = 0;
    // The finisher's multiplier of the run.
    float multiplier = 1.0f;
    // The gauge segment's multiplier when the gauge offer was taken, else 0.
    int32_t gaugeSegment = 0;
    // What the win screen paid.
    uint64_t payout = 0;
    // Every other gain: cards, missions, the chest, gifts.
    uint64_t otherIncome = 0;
    // Everything spent: shop purchases, upgrades, bought cards.
    uint64_t spent = 0;
    // The soft currency when the row closed.
    uint64_t balance = 0;
    int32_t gemUpgradesBought = 0;
    int32_t feverUpgradesBought = 0;
    int32_t gemUpgradeLevel = 0;
    int32_t feverUpgradeLevel = 0;
    // Items unlocked in the row, "Type index" separated by ';'.
    std::string itemsUnlocked;
    int32_t itemCount = 0;
    int32_t missionsClaimed = 0;
    int32_t chestClaims = 0;
    int32_t videos = 0;
};

} // namespace game
