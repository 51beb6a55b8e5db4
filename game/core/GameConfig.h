// The game's configuration: three sections (application, ads, game) authored in config.json over the
// code defaults, then two switches of the game section overridden from the remote settings at
// start-up. Read-only after that.
//
// Loading: LoadFromFile reads the file over the current values; keys that are absent keep them,
// except the values the code gives no default for, which the file must hold. A missing file, bad JSON
// or a bad value returns a DataFileError (the application reports it and exits with code 2).
#pragma once

#include "engine/core/Event.h"
#include "game/core/AdsSettings.h"
#include "game/core/ApplicationConfig.h"
#include "game/core/DataFileError.h"
#include "game/core/GameSettings.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class DataProblems;
class DataReader;

class GameConfig {
public:
    static constexpr const char* kFileName = "config.json";

    ApplicationConfig application;
    AdsSettings ads;
    GameSettings game;
    // True once the remote overrides have been applied.
    bool isInitialized = false;
    // One-shot listeners waiting for isInitialized: called once by Inititialize, then removed.
    engine::Event<> onInitialized;

    // The remote settings: the string value of a key, empty when the key is unknown.
    using RemoteLookup = std::function<std::string(std::string_view key)>;

    // Applies the remote overrides: the A/B variant switches, "FastProgression" and
    // "BonusCardsShuffle" (on for the exact value "1"), then calls and clears onInitialized.
    void Inititialize(const RemoteLookup& remote);

    // Reads `file` (normally contentFolder / kFileName) over the current values.
    std::optional<DataFileError> LoadFromFile(const std::filesystem::path& file);
    // The same from a parsed document; throws DataFileError.
    void Read(const DataReader& root);
    // Reads `file` over the current values without stopping at a fault: every fault and warning goes to
    // `problems`, and a faulty value keeps what it was.
    void LoadChecking(const std::filesystem::path& file, DataProblems& problems);
};

} // namespace game
