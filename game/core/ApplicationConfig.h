// Application section of the configuration: frame rate and feature switches.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct ApplicationConfig {
    std::string version = "1.0";
    // Frame rate requested at start-up; the physics step is its reciprocal.
    int32_t targetFrameRate = 60;
    // Not read by the game.
    int32_t splashScreenDuration = 0;
    bool enableRemoteSettings = false;
    // Master switch of rewarded videos.
    bool enableAds = false;
    // Not read by the game.
    bool enableOfflineEarning = false;
    // The one-time free (no video) variant of the win panel's multiplier button.
    bool enableFakeRV = false;
    bool enableBonusCardPanel = true;
    bool enableWinPanelUnlockItemGauge = false;
};

} // namespace game
