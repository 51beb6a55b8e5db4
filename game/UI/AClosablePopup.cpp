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
        m_closeButton->onClick.Add<&AClosablePopup::OnCloseButtonPressed>(this);
}

void AClosablePopup::OnDestroy() {
    if (m_closeButton)
        m_closeButton->onClick.Remove<&AClosablePopup::OnCloseButtonPressed>(this);
    AUIPopup::OnDestroy();
}

} // namespace game
