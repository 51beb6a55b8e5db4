// The shop, opened over the home screen. Until its tabs are built it shows its banner and its home
// button, the panel's back button, which returns to the home screen.
#pragma once

#include "game/UI/AUIPanel.h"
#include "game/core/GameEvents.h"

namespace game {

class ShopPanel : public AUIPanel {
public:
    // Raised when the shop is left through its own leave sequence (the level listens); the placeholder
    // goes back without it.
    static inline GameEvents::onQuitPanel onQuitPanel;

    static ShopPanel* Create(engine::RectTransform& layer);
};

} // namespace game
