/*
 * Adds the two answers to a closable popup: each button's handler runs the matching callback, and
 * closing goes through the decline handler as well.
 */
#include "game/UI/AConfirmPopup.h"

#include "game/UI/PushButton.h"

namespace game {

void AConfirmPopup::OnClose() {
    // Declining runs before onClosed. If the decline button has already used up onDecline, this
    // step calls nothing more.
    OnDeclineButtonPressed();
    AClosablePopup::OnClose();
}

void AConfirmPopup::OnAcceptButtonPressed() {
    if (onConfirm) {
        // A copy: the callback may replace or clear onConfirm.
        std::function<void()> callback = onConfirm;
        callback();
    }
}

void AConfirmPopup::OnDeclineButtonPressed() {
    std::function<void()> callback = std::move(onDecline);
    onDecline = nullptr;
    if (callback)
        callback();
}

void AConfirmPopup::OnHide() {
    onConfirm = nullptr;
    onDecline = nullptr;
    AClosablePopup::OnHide();
}

void AConfirmPopup::Awake() {
    AClosablePopup::Awake();
    if (m_acceptButton)
        m_subscriptions += m_acceptButton->onClick.Connect<&AConfirmPopup::OnAcceptButtonPressed>(this);
    if (m_declineButton)
        m_subscriptions += m_declineButton->onClick.Connect<&AConfirmPopup::OnDeclineButtonPressed>(this);
}

} // namespace game
