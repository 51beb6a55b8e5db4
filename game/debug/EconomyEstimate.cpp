/*
 * Computes upper bounds on earnings and mission progress directly from level data and settings,
 * without playing anything. Heads feeds MostRunGems, which gives the gems of one perfect run;
 * MostIncome scales and sums those over several levels, and DayReach sums them or other counts
 * over one day. There is no stored state, so calls can come in any order.
 */
#include "game/debug/EconomyEstimate.h"

#include "game/core/GameAssets.h"
#include "game/core/GameSettings.h"
#include "game/gameplay/Level.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The level played at position `i` of a session that starts at the list's beginning (the list repeats
// past its end).
const LevelDefinition& LevelAt(const std::vector<LevelDefinition>& levels, size_t i) {
    // With 10 levels, position 12 gives index 2. The list must not be empty, or the modulo divides
    // by zero; both callers return early in that case.
    return levels[i % levels.size()];
}

// With upgraders, a start of 2, an increase of 0.1 and a top level of 10 give 3.
float BestFeverFactor(const GameSettings& s) {
    if (!s.useUpgraders)
        return 2.0f;
    return s.feverStartMultiplier + s.feverUpgradeIncrease * static_cast<float>(s.feverUpgradeMaxLevel);
}

// An empty list or one with only negative values gives 0, so the cards cannot lower the bound.
int32_t Largest(const std::vector<int32_t>& values) {
    return values.empty() ? 0 : std::max(0, *std::max_element(values.begin(), values.end()));
}

} // namespace

int64_t EconomyEstimate::Heads(const LevelDefinition& level) {
    return std::count_if(level.m_gpeElementsArray.begin(), level.m_gpeElementsArray.end(),
                         [](const LevelGpe& step) { return IsHead(step.gpeType); });
}

uint64_t EconomyEstimate::MostRunGems(const LevelDefinition& level, const GameSettings& settings) {
    // The gain is taken for one head and then multiplied, so 20 heads and 6 teeth make 26 equal
    // portions.
    const uint64_t portion = Level::GemGain(BestFeverFactor(settings), settings.gemCollectedPerHeadCleaned);
    return static_cast<uint64_t>(Heads(level) + kFinisherTeeth) * portion;
}

uint64_t EconomyEstimate::MostIncome(const GameSettings& settings, const GameAssets& assets,
                                     const std::vector<LevelDefinition>& levels, int count) {
    if (levels.empty() || count <= 0)
        return 0;
    const double cannon =
        1.0 + settings.cannonFinisherIncPerHead * static_cast<double>(assets.finisherHeads.size());
    // The better finisher wins: an increase of 0.25 per head with 24 heads gives 7, which beats
    // the 6 teeth.
    const double multiplier = std::max(cannon, static_cast<double>(kFinisherTeeth));
    const double gemValue = settings.useUpgraders ? 1.0 + settings.gemUpgradeIncrease *
                                                              static_cast<double>(settings.gemUpgradeMaxLevel)
                                                  : 1.0;
    const double cards = 3.0 * Largest(settings.bonusCardGemBigRewardAvailableArray);
    double total = 0.0;
    // A run of 260 gems with multiplier 7, gem value 1.5 and gauge 6 adds 16380; the cards are
    // added on top, unmultiplied.
    for (size_t i = 0; i < static_cast<size_t>(count); ++i)
        total += static_cast<double>(MostRunGems(LevelAt(levels, i), settings)) * multiplier * gemValue *
                     kBestGaugeSegment +
                 cards;
    if (!assets.dailyMissions.empty())
        for (const MissionInfo& mission : assets.dailyMissions.front().missions)
            total += std::max(0, mission.reward);
    total += static_cast<double>(settings.dailyMissionBigRewardValue + settings.dailySoftCurrencyGiftValue);
    // The sum is kept in double and capped at 1e18, which fits in uint64_t, so the cast cannot
    // overflow.
    return static_cast<uint64_t>(std::min(total, 1e18));
}

int64_t EconomyEstimate::DayReach(MissionType type, const GameSettings& settings,
                                  const std::vector<LevelDefinition>& levels) {
    if (levels.empty())
        return 0;
    // Counting starts at the unlock level: with 3, positions 3 to 17 are summed.
    const auto first = static_cast<size_t>(std::max(0, settings.levelCountToUnlockMission));
    int64_t reach = 0;
    for (size_t i = first; i < first + kLevelsPerDay; ++i) {
        const LevelDefinition& level = LevelAt(levels, i);
        switch (type) {
        case MissionType::LevelCount:
            reach += 1;
            break;
        case MissionType::HeadCleanCount:
            reach += Heads(level);
            break;
        case MissionType::FeverCount:
            // A fever takes a row of perfect heads.
            reach += Heads(level) / std::max(1, settings.perfectHeadCountToTriggerFeverMode);
            break;
        case MissionType::CollectXSoftCurrency:
            // The run's raw gem count is what the counter adds.
            reach += static_cast<int64_t>(MostRunGems(level, settings));
            break;
        }
    }
    return reach;
}

} // namespace game
