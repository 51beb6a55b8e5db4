// Reader of level files (data/levels/<name>.json), the authored track of one level:
//
//     {"gameSpeed": 0, "steps": [
//        {"gpeType": "WhiteToothpaste"},
//        {"gpeType": "NormalHead", "isTongueOut": true},
//        {"gpeType": "Obstacle", "lowObstacleEnabled": true, "highObstacleEnabled": true},
//        {"gpeType": "MonsterHead", "collectibleLinkToGpe": true, "CollectibleHigh": 1.5}
//     ]}
//
// A generated level has "generated" instead of "steps": its track is drawn when the level is built
// (GeneratedLevel), and the definition's steps hold a sample of it (drawn with a seed from the file's
// name, the same on every read) for previews and tools. Every member is optional and keeps the level's
// default:
//
//     {"generated": {"elementToInstantiateCount": 15, "minSpaceBetweenToothPast": 5,
//        "maxSpaceBetweenToothPast": 8, "minTongueOutCount": 1, "maxTongueOutCount": 3,
//        "luckHumanWithWhiteToothpaste": 0.5, "luckZombieWithShit": 0.5}}
//
// "gameSpeed" is the level's fixed base speed (optional, 0 = drawn at random, at most kMaxGameSpeed;
// a negative speed would run the track backwards); "steps" holds at most kMaxSteps steps; each step
// needs "gpeType" (the GpeType name or its number) and may set the other LevelGpe fields, which
// otherwise keep their defaults. A bad file is reported as a DataFileError naming the file, the JSON path and
// what was expected; unknown keys are logged and ignored.
#pragma once

#include "game/core/DataFileError.h"
#include "game/gameplay/LevelDefinition.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace game {

class DataProblems;
class DataReader;

class LevelFile {
public:
    static constexpr float kMaxGameSpeed = 100.0f;
    static constexpr size_t kMaxSteps = 2000;

    // Reads `file` into `out` (named after the file's stem). On error `out` is left unchanged.
    static std::optional<DataFileError> Load(const std::filesystem::path& file, LevelDefinition& out);
    // Reads `file` into `out` without stopping at a fault: every fault and warning goes to `problems`.
    static void LoadChecking(const std::filesystem::path& file, LevelDefinition& out, DataProblems& problems);
    // The same from a parsed document; throws DataFileError.
    static LevelDefinition Read(const DataReader& root, std::string name);
};

} // namespace game
