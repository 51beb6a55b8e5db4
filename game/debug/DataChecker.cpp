/*
 * Loads a folder's configuration, catalog and levels into one shared DataProblems, then adds
 * warnings drawn from estimates of track time and income. Check loads first and runs the helper
 * passes afterwards; the helpers only append to the problems, so their order decides just the
 * order of the warnings. A warning names the file and a slash-separated path to the value inside
 * it. Print turns the collected result into text and an exit code.
 */
#include "game/debug/DataChecker.h"

#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/MissionType.h"
#include "game/core/UnlockableContentInfo.h"
#include "game/debug/EconomyEstimate.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelList.h"
#include "game/gameplay/TrackLayout.h"

#include <cmath>
#include <fmt/format.h>
#include <ostream>

namespace game {

namespace {

// Length of the level's track: every step placed, as the level lays it out.
float TrackLength(const LevelDefinition& level, const GameSettings& settings) {
    // The layout is run without a live level, so its input is filled by hand with fixed template
    // names. Only the end position is used, and fabs makes the length positive whichever way the
    // track runs along z.
    TrackLayout::Input input;
    input.templates = {"head", "head", "paste", "paste", "obstacle", "collectible", "skin"};
    input.skinsLeft = true;
    return std::fabs(TrackLayout::Lay(level.m_gpeElementsArray, settings, input).endZ);
}

// Paths and levels are matched by index, and the loop stops at the shorter list. For example, a
// speed range of 8 to 12 gives 10, so a track of length 250 lasts 25 s and is reported, while one
// of 300 lasts exactly 30 s and is not.
void CheckLevelLengths(const GameSettings& settings, const std::vector<std::string>& paths,
                       const std::vector<LevelDefinition>& levels, const std::filesystem::path& folder,
                       DataProblems& problems) {
    for (size_t i = 0; i < levels.size() && i < paths.size(); ++i) {
        const LevelDefinition& level = levels[i];
        float speed = level.m_GameSpeed;
        if (!Level::IsGameSpeedSet(speed)) {
            // The range depends on the level's place in its own list, so the index must stay the
            // list position.
            const auto [low, high] = Level::SpeedRange(settings, static_cast<int32_t>(i));
            speed = (low + high) * 0.5f;
        }
        // Written as a negated comparison so that a NaN speed is skipped too; a zero speed would
        // otherwise divide by zero below.
        if (!(speed > 0.0f) || level.m_gpeElementsArray.empty())
            continue;
        const float seconds = TrackLength(level, settings) / speed;
        if (seconds < DataChecker::kShortestLevelSeconds)
            problems.Warn((folder / paths[i]).string(), level.generated ? "/generated" : "/steps",
                          fmt::format("the track lasts about {:.0f} s at speed {:g} (under {:.0f} s)",
                                      seconds, speed, DataChecker::kShortestLevelSeconds));
    }
}

void CheckPrices(const GameSettings& settings, const GameAssets& assets,
                 const std::vector<LevelDefinition>& levels, const std::string& catalog,
                 DataProblems& problems) {
    // The bound does not depend on the item, so it is computed once for the whole catalog.
    const uint64_t most = EconomyEstimate::MostIncome(settings, assets, levels, DataChecker::kAffordLevels);
    for (size_t t = 0; t < assets.unlockableContentInfoArray.size(); ++t) {
        const UnlockableContentInfo& info = assets.unlockableContentInfoArray[t];
        for (const auto& [key, price] : {std::pair{"firstBuyPrice", info.firstBuyPrice},
                                         std::pair{"classicBuyPrice", info.classicBuyPrice}}) {
            // Testing for a positive price first keeps a negative one from turning into a huge
            // unsigned number in the cast. A price equal to the bound passes.
            if (price > 0 && static_cast<uint64_t>(price) > most)
                problems.Warn(
                    catalog, fmt::format("/unlockableContentInfoArray/{}/{}", t, key),
                    fmt::format("a price of {} that no player profile can afford within {} levels (they "
                                "earn at most {})",
                                price, DataChecker::kAffordLevels, most));
        }
    }
}

void CheckMissionTargets(const GameSettings& settings, const GameAssets& assets,
                         const std::vector<LevelDefinition>& levels, const std::string& catalog,
                         DataProblems& problems) {
    for (size_t d = 0; d < assets.dailyMissions.size(); ++d) {
        const auto& missions = assets.dailyMissions[d].missions;
        for (size_t m = 0; m < missions.size(); ++m) {
            // The reach depends on the mission type and not on the day, so a target is held to the
            // same limit on whichever day it appears.
            const int64_t reach = EconomyEstimate::DayReach(missions[m].missionType, settings, levels);
            if (missions[m].value > reach)
                problems.Warn(
                    catalog, fmt::format("/dailyMissions/{}/missions/{}/value", d, m),
                    fmt::format("a {} target of {} above what a day of play ({} levels) reaches ({})",
                                MissionTypeName(missions[m].missionType), missions[m].value,
                                EconomyEstimate::kLevelsPerDay, reach));
        }
    }
}

} // namespace

DataProblems DataChecker::Check(const std::filesystem::path& folder) {
    DataProblems problems;
    GameConfig config;
    config.LoadChecking(folder / GameConfig::kFileName, problems);
    GameAssets assets;
    assets.LoadChecking(folder / GameAssets::kFileName, problems);
    LevelList levels;
    // The level list is loaded last because it needs the catalog filled in above.
    levels.LoadChecking(folder, assets, problems);

    const GameSettings& settings = config.game;
    const std::string catalog = (folder / GameAssets::kFileName).string();
    // The estimates below stand on the configuration and the catalog; over a faulty one they would only
    // repeat its faults as odd figures.
    const std::string configFile = (folder / GameConfig::kFileName).string();
    // Paths are built from the same folder and file name as the ones loaded, so comparing them as
    // strings matches. Faults in other files, such as a level, do not stop the estimates.
    for (const DataFileError& error : problems.errors())
        if (error.file() == configFile || error.file() == catalog)
            return problems;
    CheckLevelLengths(settings, assets.mainStreamLevel(), levels.mainStreamLevel(), folder, problems);
    CheckLevelLengths(settings, assets.fastProgressionLevels(), levels.fastProgressionLevels(), folder,
                      problems);
    CheckPrices(settings, assets, levels.mainStreamLevel(), catalog, problems);
    CheckMissionTargets(settings, assets, levels.mainStreamLevel(), catalog, problems);
    return problems;
}

// Errors come before warnings, whatever order they were found in.
int DataChecker::Print(const DataProblems& problems, std::ostream& out) {
    for (const DataFileError& error : problems.errors())
        out << "error: " << error.Message() << "\n";
    for (const DataWarning& warning : problems.warnings())
        out << "warning: " << warning.Message() << "\n";
    out << fmt::format("check-data: {} problem{}, {} warning{}\n", problems.errors().size(),
                       problems.errors().size() == 1 ? "" : "s", problems.warnings().size(),
                       problems.warnings().size() == 1 ? "" : "s");
    // Warnings do not affect the exit code: three warnings and no error still return 0.
    return problems.errors().empty() ? 0 : 2;
}

} // namespace game
