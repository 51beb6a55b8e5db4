#include "game/UI/AUIPopup.h"

#include "engine/core/GameObject.h"

namespace game {

AUIPopup::AUIPopup() {
    transition().SetMotion(ScreenTransition::PopupMotion());
}

void AUIPopup::Close() {
    OnClose();
    Hide();
}

void AUIPopup::Show() {
    if (m_shown)
        return;
    PrepareToShow();
    gameObject().SetActive(true);
    // Active already (under an inactive parent): OnEnable did not run.
    if (!m_shown)
        BecomeShown();
}

void AUIPopup::BecomeShown() {
    m_shown = true;
    EnsureTransition();
    if (gameObject().activeInHierarchy())
        transition().PlayIn();
    OnShow();
}

void AUIPopup::OnShow() {
    onPopupOpened.Raise(this);
}

void AUIPopup::OnHide() {
    onPopupClosed.Raise(this);
}

void AUIPopup::OnEnable() {
    if (!m_shown)
        BecomeShown();
}

void AUIPopup::OnDisable() {
    // Deactivated from outside (or a parent went away) while shown.
    if (m_shown) {
        m_shown = false;
        transition().Cut();
        OnHide();
    }
}

} // namespace game
