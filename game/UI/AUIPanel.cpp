#include "game/UI/AUIPanel.h"

#include "engine/core/GameObject.h"
#include "game/UI/AUIManager.h"
#include "game/UI/PushButton.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"

namespace game {

bool AUIPanel::CanClick() const {
    return !m_blockClickGO || !m_blockClickGO->activeInHierarchy();
}

void AUIPanel::OnBackButtonPressed() {
    if (m_UIManager)
        m_UIManager->Back(false);
}

void AUIPanel::EnsureTransition() {
    if (!m_transitionBound) {
        m_transition.Bind(gameObject(), nullptr);
        m_transitionBound = true;
    }
}

void AUIPanel::Show() {
    EnsureTransition();
    // A panel still playing its way out is cut short and shown afresh (its enable step runs again).
    if (m_transition.isPlayingOut()) {
        m_transition.Cut();
        gameObject().SetActive(false);
    }
    transform().SetAsLastSibling();
    bool wasShown = m_shown;
    m_shown = true;
    gameObject().SetActive(true);
    if (!wasShown)
        m_transition.PlayIn();
}

void AUIPanel::Hide(bool instant) {
    if (!m_shown) {
        if (instant && m_transition.isPlayingOut()) {
            m_transition.Cut();
            gameObject().SetActive(false);
        }
        return;
    }
    m_shown = false;
    EnsureTransition();
    if (instant || !gameObject().activeInHierarchy()) {
        m_transition.Cut();
        gameObject().SetActive(false);
        return;
    }
    m_transition.PlayOut([this] { gameObject().SetActive(false); });
}

const GameSettings& AUIPanel::gameConfig() {
    return ApplicationManager::config().game;
}

const ApplicationConfig& AUIPanel::appConfig() {
    return ApplicationManager::config().application;
}

GameAssets& AUIPanel::gameAssets() {
    return ApplicationManager::assets();
}

GameDatas& AUIPanel::gameData() {
    return ApplicationManager::datas();
}

void AUIPanel::Awake() {
    EnsureTransition();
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
