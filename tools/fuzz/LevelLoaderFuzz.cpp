// libFuzzer target for the level file loader (levels/*.json): any bytes load or are refused with a
// one-line message naming the file and the JSON path; a loaded level is within the step limit and
// its speed is 0 (drawn at random) or positive.
#include "DataFileFuzz.h"
#include "game/gameplay/LevelFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game::LevelDefinition level;
    bool loaded = false;
    fuzz::LoadDataFile("level_01.json", {reinterpret_cast<const char*>(data), size},
                       [&](const game::DataReader& root) {
                           level = game::LevelFile::Read(root, "level_01");
                           loaded = true;
                       });
    if (loaded) {
        fuzz::Require(level.m_gpeElementsArray.size() <= game::LevelFile::kMaxSteps, "loaded too many steps");
        fuzz::Require(level.m_GameSpeed >= 0.0f && level.m_GameSpeed <= game::LevelFile::kMaxGameSpeed,
                      "loaded a speed out of range");
    }
    return 0;
}
