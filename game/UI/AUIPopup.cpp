#include "game/UI/AUIPopup.h"

#include "engine/core/GameObject.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"

namespace game {

void AUIPopup::SetBox(engine::RectTransform* box) {
    m_box = box;
    if (m_transitionBound)
        m_transition.SetContent(box);
}

bool AUIPopup::CanClick() const {
    return !m_blockClickGO || !m_blockClickGO->activeInHierarchy();
}

void AUIPopup::Close() {
    OnClose();
    Hide();
}

void AUIPopup::EnsureTransition() {
    if (m_transitionBound)
        return;
    m_transition.SetMotion(ScreenTransition::PopupMotion());
    m_transition.Bind(gameObject(), m_box);
    m_transitionBound = true;
}

void AUIPopup::Show() {
    if (m_shown)
        return;
    EnsureTransition();
    // Still playing its way out: cut it short, so the enable step runs afresh.
    if (m_transition.isPlayingOut()) {
        m_transition.Cut();
        gameObject().SetActive(false);
    }
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
    // Active already (under an inactive parent): OnEnable did not run.
    if (!m_shown)
        BecomeShown();
}

void AUIPopup::BecomeShown() {
    m_shown = true;
    EnsureTransition();
    if (gameObject().activeInHierarchy())
        m_transition.PlayIn();
    OnShow();
}

void AUIPopup::Hide(bool instant) {
    EnsureTransition();
    if (!m_shown) {
        if (instant && m_transition.isPlayingOut()) {
            m_transition.Cut();
            gameObject().SetActive(false);
        }
        return;
    }
    m_shown = false;
    // The way out starts before the popup announces itself closed, so a handler may show it again.
    if (instant || !gameObject().activeInHierarchy()) {
        m_transition.Cut();
        gameObject().SetActive(false);
    } else {
        m_transition.PlayOut([this] { gameObject().SetActive(false); });
    }
    OnHide();
}

void AUIPopup::OnShow() {
    onPopupOpened.Raise(this);
}

void AUIPopup::OnHide() {
    onPopupClosed.Raise(this);
}

void AUIPopup::Awake() {
    EnsureTransition();
}

void AUIPopup::OnEnable() {
    if (!m_shown)
        BecomeShown();
}

void AUIPopup::OnDisable() {
    // Deactivated from outside (or a parent went away) while shown.
    if (m_shown) {
        m_shown = false;
        m_transition.Cut();
        OnHide();
    }
}

const GameSettings& AUIPopup::gameConfig() {
    return ApplicationManager::config().game;
}

const ApplicationConfig& AUIPopup::appConfig() {
    return ApplicationManager::config().application;
}

GameAssets& AUIPopup::gameAssets() {
    return ApplicationManager::assets();
}

GameDatas& AUIPopup::gameData() {
    return ApplicationManager::datas();
}

} // namespace game
