// The daily missions, opened over the home screen. Until the missions are built it shows its banner
// and the back button that returns to the home screen.
#pragma once

#include "game/UI/AUIPanel.h"

namespace game {

class MissionPanel : public AUIPanel {
public:
    static MissionPanel* Create(engine::RectTransform& layer);
};

} // namespace game
