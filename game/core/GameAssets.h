// The asset catalog, authored in catalog.json: level lists, track templates, environments, the
// collection's content types and items, the daily mission table and the unlock steps. Read-only.
//
// Templates, effects, pictures and level files are kept as names / paths relative to the content
// folder; the content code resolves them. The environment-dependent accessors resolve the current
// environment from the player's progress at each call (BindProgress), so a level's look follows
// progress with no state of its own; unbound, they use environment 0.
//
// Loading validates what the game relies on (non-empty environments, level lists and mission table,
// content type t at position t, single-equip types before multi-equip ones, ...) and returns a
// DataFileError naming the file, the JSON path and what was expected.
#pragma once

#include "game/core/DailyMissionInfos.h"
#include "game/core/DataFileError.h"
#include "game/core/Enviro.h"
#include "game/core/MaterialData.h"
#include "game/core/ProgressionStep.h"
#include "game/core/UnlockableContentInfo.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

class DataProblems;
class DataReader;
class GameConfig;
class GameDatas;

class GameAssets {
public:
    static constexpr const char* kFileName = "catalog.json";

    // Name of the audio mixer with the buses "Master", "Music" and "Sfx".
    std::string audioMixer;
    std::string finishingLinePrefab;
    std::string finishLineFX;
    std::string obstaclePrefab;
    std::string collectibleFinisher;
    std::string skinCollectible;
    MaterialData feverCleanTeethMaterial;
    std::string gemPrefab; // not read by the game
    std::vector<Enviro> enviros;
    // Entry t describes content type t; single-equip types first.
    std::vector<UnlockableContentInfo> unlockableContentInfoArray;
    std::vector<std::string> finisherHeads;
    std::vector<DailyMissionInfos> dailyMissions;
    std::vector<ProgressionStep> progressionSteps;

    // Reads `file` (normally contentFolder / kFileName), replacing the whole catalog on success.
    std::optional<DataFileError> LoadFromFile(const std::filesystem::path& file);
    // The same from a parsed document; throws DataFileError.
    void Read(const DataReader& root);
    // Reads `file` without stopping at a fault: every fault and warning goes to `problems`, and what
    // could be read is kept (a faulty value keeps its default).
    void LoadChecking(const std::filesystem::path& file, DataProblems& problems);

    // Where the accessors below take fast progression and the current environment from. Either may
    // be null (fast progression off, environment 0).
    void BindProgress(const GameConfig* config, const GameDatas* datas);

    // --- level lists (paths of level files) ---
    const std::vector<std::string>& levels() const;
    const std::vector<std::string>& mainStreamLevel() const { return m_mainstreamLevels; }
    const std::vector<std::string>& fastProgressionLevels() const { return m_fastProgressionLevels; }
    const std::vector<std::string>& newLevels() const { return m_newLevels; }

    // --- the current environment ---
    int currentEnviroIndex() const;
    // An environment every level uses from now on, whatever the progress (the cheat menu's forced
    // environment); -1, or an index outside the list, for none.
    int forcedEnviroIndex = -1;
    const Enviro& GetCurrentEnviro() const;
    const SkyboxMaterial& currentSkybox() const { return GetCurrentEnviro().skyBox; }
    const engine::Color& groundColor() const { return GetCurrentEnviro().groundColor; }
    const engine::Color& groundBorderColor() const { return GetCurrentEnviro().groundBorderColor; }
    const std::vector<engine::Color>& feverSkyboxColors() const {
        return GetCurrentEnviro().feverSkyboxColors;
    }
    const MaterialData& cleanTeethMaterial() const { return GetCurrentEnviro().cleanTeethMaterial; }
    const std::vector<std::string>& normalHeadsPrefab() const { return GetCurrentEnviro().normalHeadsPrefab; }
    const std::vector<std::string>& monsterHeadsPrefab() const {
        return GetCurrentEnviro().monsterHeadsPrefab;
    }
    const std::string& whiteToothPastePrefab() const { return GetCurrentEnviro().whiteToothPastePrefab; }
    const std::string& decorPrefab() const { return GetCurrentEnviro().decorPrefab; }
    const std::string& toothpasteTrailfx() const { return GetCurrentEnviro().toothpasteTrailfx; }
    const std::string& pasteWhite() const { return GetCurrentEnviro().pasteWhite; }
    const std::string& greenToothPastePrefab() const { return GetCurrentEnviro().greenToothPastePrefab(); }
    const std::string& wrongTrailfx() const { return GetCurrentEnviro().wrongTrailfx(); }
    const std::string& pasteGreen() const { return GetCurrentEnviro().pasteGreen(); }
    const MaterialData& feverTeethMaterial() const { return feverCleanTeethMaterial; }

    // Template of the toothbrush the player has equipped (item 0 when the save points nowhere).
    const std::string& currentToothBrush() const;

    int UnlockableMultiContentInfoCount() const;
    int SimpleUnlockableContentInfoCount() const;

private:
    std::vector<std::string> m_mainstreamLevels;
    std::vector<std::string> m_fastProgressionLevels;
    std::vector<std::string> m_newLevels;
    std::string m_CleanerFinisherTfm; // not read by the game

    const GameConfig* m_config = nullptr;
    const GameDatas* m_datas = nullptr;
};

} // namespace game
