// The in-run screen. Until the run's interface is built it shows the run's banner and a back
// button to the home screen.
#pragma once

#include "game/UI/AUIPanel.h"

namespace game {

class GamePanel : public AUIPanel {
public:
    static GamePanel* Create(engine::RectTransform& layer);
};

} // namespace game
