/*
 * Runs the shared half of showing and hiding a screen. A subclass calls PrepareToShow and then
 * activates the object itself, while Hide does the whole way out and ends with OnHide. The
 * transition is bound once, by whichever of Awake, PrepareToShow or Hide comes first.
 */
#include "game/UI/AUIScreen.h"

#include "engine/core/GameObject.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"

namespace game {

bool AUIScreen::CanClick() const {
    return !m_blockClickGO || !m_blockClickGO->activeInHierarchy();
}

void AUIScreen::EnsureTransition() {
    if (m_transitionBound)
        return;
    m_transition.Bind(gameObject(), m_transitionContent);
    m_transitionBound = true;
}

void AUIScreen::SetTransitionContent(engine::RectTransform* content) {
    m_transitionContent = content;
    if (m_transitionBound)
        m_transition.SetContent(content);
}

void AUIScreen::PrepareToShow() {
    EnsureTransition();
    if (m_transition.isPlayingOut()) {
        m_transition.Cut();
        gameObject().SetActive(false);
    }
    transform().SetAsLastSibling();
}

void AUIScreen::Hide(bool instant) {
    EnsureTransition();
    // Hidden already: an instant call still cuts short a way out in progress, a plain one lets it
    // play on, and OnHide does not run again.
    if (!m_shown) {
        if (instant && m_transition.isPlayingOut()) {
            m_transition.Cut();
            gameObject().SetActive(false);
        }
        return;
    }
    // Cleared before the object is deactivated, so that AUIPopup::OnDisable finds it false and
    // does not announce the closing a second time.
    m_shown = false;
    // The way out starts before OnHide, so a handler of a popup's closing may show it again.
    if (instant || !gameObject().activeInHierarchy()) {
        m_transition.Cut();
        gameObject().SetActive(false);
    } else {
        m_transition.PlayOut([this] { gameObject().SetActive(false); });
    }
    OnHide();
}

const GameSettings& AUIScreen::gameConfig() {
    return ApplicationManager::config().game;
}

const ApplicationConfig& AUIScreen::appConfig() {
    return ApplicationManager::config().application;
}

GameAssets& AUIScreen::gameAssets() {
    return ApplicationManager::assets();
}

GameDatas& AUIScreen::gameData() {
    return ApplicationManager::datas();
}

void AUIScreen::Awake() {
    EnsureTransition();
}

} // namespace game
