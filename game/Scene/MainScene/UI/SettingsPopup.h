// The settings popup, opened from the home screen. Until its rows are built it shows its title and
// closes with its close button or the back key.
#pragma once

#include "game/UI/AClosablePopup.h"

namespace game {

class PushButton;

class SettingsPopup : public AClosablePopup {
public:
    static SettingsPopup* Create(engine::RectTransform& layer);
};

} // namespace game
