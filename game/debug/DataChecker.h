// Checks the authored data of a folder the way the game reads it (GameConfig, GameAssets, LevelList in
// their checking mode: every fault, not only the first), then warns about what is legal but suspicious:
//   - a level whose track lasts under kShortestLevelSeconds at its speed (its fixed speed, or the middle
//     of the random range at its place in the list; the speed-up during a run is left out);
//   - a content price above what any profile of the economy report can earn in kAffordLevels levels
//     (EconomyEstimate::MostIncome: a bound, since playing the levels takes too long for a check);
//   - a mission target above what a day of play reaches (EconomyEstimate::DayReach,
//     EconomyEstimate::kLevelsPerDay levels).
// The warnings are left out while config.json or catalog.json has a fault (they would echo it).
#pragma once

#include "game/core/DataProblems.h"

#include <filesystem>
#include <iosfwd>

namespace game {

class DataChecker {
public:
    static constexpr float kShortestLevelSeconds = 30.0f;
    static constexpr int kAffordLevels = 20;

    static DataProblems Check(const std::filesystem::path& folder);
    // One line per fault ("error: ...") and per warning ("warning: ..."), then a count; returns the exit
    // code: 0 without faults, 2 with.
    static int Print(const DataProblems& problems, std::ostream& out);
};

} // namespace game
