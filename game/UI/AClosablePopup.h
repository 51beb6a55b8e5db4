// A popup with a close button, closable by the back key too. onClosed is a one-shot callback: the next
// close calls it once and forgets it.
#pragma once

#include "game/UI/AUIPopup.h"

#include <functional>

namespace game {

class PushButton;

class AClosablePopup : public AUIPopup {
public:
    std::function<void()> onClosed;

    PushButton* closeButton() const { return m_closeButton; }
    // Authored, before Awake.
    void SetCloseButton(PushButton* button) { m_closeButton = button; }

    bool IsClosable() const override { return true; }
    void OnClose() override;
    virtual void OnCloseButtonPressed();

    void Awake() override;

protected:
    PushButton* m_closeButton = nullptr;

private:
    engine::Subscriptions m_subscriptions;
};

} // namespace game
