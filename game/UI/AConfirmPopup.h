// A closable popup that asks a yes / no question. Accept calls onConfirm and leaves the popup open (the
// subclass decides what follows); decline calls onDecline once and forgets it. Closing the popup by any
// means (close button, back key, Close) counts as declining. Hiding forgets both callbacks.
#pragma once

#include "game/UI/AClosablePopup.h"

#include <functional>

namespace game {

class AConfirmPopup : public AClosablePopup {
public:
    std::function<void()> onConfirm;
    std::function<void()> onDecline;

    PushButton* acceptButton() const { return m_acceptButton; }
    PushButton* declineButton() const { return m_declineButton; }
    // Authored, before Awake.
    void SetAcceptButton(PushButton* button) { m_acceptButton = button; }
    void SetDeclineButton(PushButton* button) { m_declineButton = button; }

    void OnClose() override;
    virtual void OnAcceptButtonPressed();
    virtual void OnDeclineButtonPressed();

    void Awake() override;

protected:
    void OnHide() override;

    PushButton* m_acceptButton = nullptr;
    PushButton* m_declineButton = nullptr;

private:
    engine::Subscriptions m_subscriptions;
};

} // namespace game
