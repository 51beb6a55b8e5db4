// The bonus-card draw after a win. Its back action is refused; until the cards are built its continue button,
// the panel's back button, goes straight home (MainSceneUIManager::ReturnHome).
#pragma once

#include "game/UI/AUIPanel.h"

namespace game {

class BonusCardsPanel : public AUIPanel {
public:
    static BonusCardsPanel* Create(engine::RectTransform& layer);

    bool OnBackAction() override { return false; }
    // The continue button: home.
    void OnBackButtonPressed() override;
};

} // namespace game
