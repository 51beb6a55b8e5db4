// The popup of a lost level. Until the revive offer is built, its no-thanks button (the popup's close
// button) closes it and goes straight home (MainSceneUIManager::ReturnHome); the back key only closes it.
#pragma once

#include "game/UI/AClosablePopup.h"
#include "game/core/GameEvents.h"

namespace game {

class LosePopup : public AClosablePopup {
public:
    static inline GameEvents::OnReviveClickAction OnReviveClickAction;

    static LosePopup* Create(engine::RectTransform& layer);

    // The no-thanks button: closes the popup, then home.
    void OnCloseButtonPressed() override;
};

} // namespace game
