// The player's settings, kept in the preference store under the PlayerPrefKey keys (bools as integers
// 0 / 1, volumes as floats in 0..1).
#pragma once

namespace game {

struct PlayerPrefDatas {
    bool soundActive = true;
    bool vibrationActive = true;
    float sfxVolume = 1.0f;
    float musicVolume = 1.0f;
    // Read from the store but never written back.
    bool enableOENotifications = false;
    bool firstTimeOEPopup = true;
};

} // namespace game
