// The shop, opened over the home screen. Until its tabs are built it shows its banner and the home
// button that returns to the home screen.
#pragma once

#include "game/UI/AUIPanel.h"
#include "game/core/GameEvents.h"

namespace game {

class ShopPanel : public AUIPanel {
public:
    // Raised when the shop closes.
    static inline GameEvents::onQuitPanel onQuitPanel;

    static ShopPanel* Create(engine::RectTransform& layer);

    void Awake() override;

private:
    void OnHomeBtnClick();

    PushButton* m_homeBtn = nullptr;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
