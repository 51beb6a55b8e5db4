// Asks whether the player wants to leave the game; opened when a back action reaches the home screen.
// Yes quits the application; no (or the close button, or the back key) closes the popup.
#pragma once

#include "game/UI/AConfirmPopup.h"

namespace game {

class LeaveGamePopup : public AConfirmPopup {
public:
    static LeaveGamePopup* Create(engine::RectTransform& layer);

    void OnAcceptButtonPressed() override;
    void OnDeclineButtonPressed() override;

private:
    bool m_closing = false;
};

} // namespace game
