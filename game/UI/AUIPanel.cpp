/*
 * Shows a panel, keeps its shown flag in step with the enabling and disabling of its object, and
 * passes its back button on to the manager.
 */
#include "game/UI/AUIPanel.h"

#include "engine/core/GameObject.h"
#include "game/UI/AUIManager.h"
#include "game/UI/PushButton.h"

namespace game {

void AUIPanel::OnBackButtonPressed() {
    if (UIManager())
        UIManager()->Back(false);
}

void AUIPanel::Show() {
    PrepareToShow();
    // Read before SetActive, because OnEnable sets m_shown during that call; read afterwards it
    // would be true and the way in would not play.
    bool wasShown = m_shown;
    m_shown = true;
    gameObject().SetActive(true);
    if (!wasShown)
        transition().PlayIn();
}

void AUIPanel::Awake() {
    AUIScreen::Awake();
    if (m_backButton)
        m_subscriptions += m_backButton->onClick.Connect<&AUIPanel::OnBackButtonPressed>(this);
}

void AUIPanel::OnEnable() {
    // Activated from outside the manager (SetActive): count it as shown.
    m_shown = true;
}

void AUIPanel::OnDisable() {
    m_shown = false;
}

} // namespace game
