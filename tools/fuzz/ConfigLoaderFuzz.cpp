// libFuzzer target for the configuration loader (config.json): any bytes load or are refused with a
// one-line message naming the file and the JSON path; a loaded configuration is within its ranges.
#include "DataFileFuzz.h"
#include "game/core/GameConfig.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game::GameConfig config;
    bool loaded = false;
    fuzz::LoadDataFile("config.json", {reinterpret_cast<const char*>(data), size},
                       [&](const game::DataReader& root) {
                           config.Read(root);
                           loaded = true;
                       });
    if (loaded) {
        const game::GameSettings& g = config.game;
        fuzz::Require(!g.colorMultiplier.empty(), "loaded without multiplier colours");
        fuzz::Require(g.m_ToothBrushMoveSpeed > 0.0f && g.gpeSpeedMinLvl1 > 0.0f,
                      "loaded a speed not above 0");
        fuzz::Require(g.gemCollectedPerHeadCleaned >= 0 && g.gemUpgradeMaxLevel >= 0,
                      "loaded a negative count");
        fuzz::Require(config.application.targetFrameRate >= 1, "loaded a frame rate below 1");
    }
    return 0;
}
