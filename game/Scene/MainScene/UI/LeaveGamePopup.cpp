/*
 * Builds the quit confirmation box and reacts to its two answers. Create assembles the widgets
 * first, then adds the component to the screen object and hands it the box and the buttons through
 * inherited setters. Both handlers run the AConfirmPopup version before their own step, which is
 * quitting the application or closing the popup.
 */
#include "game/Scene/MainScene/UI/LeaveGamePopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"
#include "game/core/ApplicationManager.h"

namespace game {

LeaveGamePopup* LeaveGamePopup::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "LeaveGamePopup");
    engine::RectTransform* box =
        ScreenBuilder::PopupBox(*screen, "LEAVE GAME?", UIFactory::kOrange, {900.0f, 820.0f});
    ScreenBuilder::Line(*box, "DO YOU REALLY\nWANT TO QUIT?", 80.0f, 76.0f, UIFactory::kBlue);

    PushButton::Look no;
    no.label = "NO";
    no.color = UIFactory::kGreen;
    no.size = {360.0f, 200.0f};
    no.fontSize = 96.0f;
    PushButton* decline =
        PushButton::Create("LeaveGamePopup_declineButton", box, {0.5f, 0.0f}, {-200.0f, 90.0f}, no);
    // Copying the NO look keeps size and font equal. With centres 400 apart and widths of 360, a
    // gap of 40 stays between the buttons.
    PushButton::Look yes = no;
    yes.label = "YES";
    yes.color = UIFactory::kRed;
    PushButton* accept =
        PushButton::Create("LeaveGamePopup_acceptButton", box, {0.5f, 0.0f}, {200.0f, 90.0f}, yes);
    PushButton* close = ScreenBuilder::CloseButton(*box, "LeaveGamePopup_closeButton");

    auto* popup = screen->gameObject().AddComponent<LeaveGamePopup>();
    popup->SetBox(box);
    popup->SetAcceptButton(accept);
    popup->SetDeclineButton(decline);
    popup->SetCloseButton(close);
    return popup;
}

void LeaveGamePopup::OnAcceptButtonPressed() {
    AConfirmPopup::OnAcceptButtonPressed();
    ApplicationManager::Quit();
}

void LeaveGamePopup::OnDeclineButtonPressed() {
    AConfirmPopup::OnDeclineButtonPressed();
    // Declining closes the popup; closing declines again (the decline is then empty), hence the guard.
    if (m_closing || !isShown())
        return;
    // Raised before Close so that the nested decline returns at the guard, and lowered afterwards
    // so that a later showing can be declined again.
    m_closing = true;
    Close();
    m_closing = false;
}

} // namespace game
