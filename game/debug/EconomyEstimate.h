// A quick bound on what a player earns, for the data checker: the economy report itself plays the
// levels (a few seconds of real time per level), far too slow to run for every profile on each check,
// so the checker uses this closed form instead.
//
// MostIncome is the most soft currency the first `levels` levels of the mainstream list can bring in
// for any profile of the report: every head brushed in fever with the fever upgrade at its top, every
// finisher tooth cleaned, the best finisher multiplier, the gem-value upgrade at its top, the best gauge
// segment, all three bonus cards at their biggest amount, every mission of the first day set and the
// chest claimed once, and the daily gift. The shop's free-currency video is left out: no profile takes
// it (it has no limit). The economy report stays well below the bound (README "Data checker").
//
// DayReach is what one day of play (kLevelsPerDay levels from the first level the missions are open)
// can bring each mission counter to.
#pragma once

#include "game/core/MissionType.h"
#include "game/gameplay/LevelDefinition.h"

#include <cstdint>
#include <vector>

namespace game {

class GameAssets;
struct GameSettings;

class EconomyEstimate {
public:
    // A day of play, in levels: a long session of a keen player (a level and its screens take about a
    // minute).
    static constexpr int kLevelsPerDay = 15;
    // Template values the data does not hold: the finisher head's teeth (each deals a multiplier from 1
    // up to their count) and the top segment of the win screen's gauge.
    static constexpr int kFinisherTeeth = 6;
    static constexpr int kBestGaugeSegment = 6;

    // Heads on a level's track (a generated level: its sample).
    static int64_t Heads(const LevelDefinition& level);
    // The most gems one run of `level` collects (every head and tooth in fever).
    static uint64_t MostRunGems(const LevelDefinition& level, const GameSettings& settings);
    static uint64_t MostIncome(const GameSettings& settings, const GameAssets& assets,
                               const std::vector<LevelDefinition>& levels, int count);
    static int64_t DayReach(MissionType type, const GameSettings& settings,
                            const std::vector<LevelDefinition>& levels);
};

} // namespace game
