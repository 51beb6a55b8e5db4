#include "game/UI/AClosablePopup.h"

#include "game/UI/PushButton.h"

namespace game {

void AClosablePopup::OnClose() {
    // Taken out before the call, so the callback may set a new one (or close again) safely.
    std::function<void()> callback = std::move(onClosed);
    onClosed = nullptr;
    if (callback)
        callback();
}

void AClosablePopup::OnCloseButtonPressed() {
    Close();
}

void AClosablePopup::Awake() {
    AUIPopup::Awake();
    if (m_closeButton)
        m_subscriptions += m_closeButton->onClick.Connect<&AClosablePopup::OnCloseButtonPressed>(this);
}

} // namespace game
