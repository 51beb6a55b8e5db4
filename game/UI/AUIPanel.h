// Base of every panel: a full-screen view owned by the scene's AUIManager (main menu, run screen, win
// screen, shop...). The manager shows and hides panels; a panel only asks it for navigation.
//
// Show activates the panel's object, brings it to the front of its layer and plays its way in; Hide
// changes the state at once and deactivates the object when the way out has played. An optional back
// button (m_backButton) calls OnBackButtonPressed, which runs the manager's Back.
//
// The click blocker convention: a screen with a full-screen blocker (m_blockClickGO, see ClickBlocker)
// acts on its buttons only while CanClick() (the blocker is not active in the hierarchy), and raises the
// blocker before any action that takes several steps.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/UI/ScreenTransition.h"

#include <typeindex>

namespace engine {
class RectTransform;
} // namespace engine

namespace game {

class AUIManager;
class PushButton;
struct ApplicationConfig;
struct GameSettings;
class GameAssets;
class GameDatas;

class AUIPanel : public engine::Behaviour {
public:
    AUIManager* UIManager() const { return m_UIManager; }
    void SetUIManager(AUIManager* manager) { m_UIManager = manager; }

    // Authored: the optional back button.
    PushButton* backButton() const { return m_backButton; }
    void SetBackButton(PushButton* button) { m_backButton = button; }
    // Authored: the full-screen click blocker (inactive when the screen accepts clicks).
    engine::GameObject* blockClickGO() const { return m_blockClickGO; }
    void SetBlockClickGO(engine::GameObject* blocker) { m_blockClickGO = blocker; }
    bool CanClick() const;

    // The back button: the manager's Back.
    virtual void OnBackButtonPressed();
    // The key of this panel in its manager: its concrete type.
    virtual std::type_index GetType() const { return std::type_index(typeid(*this)); }
    // Asked by Back before it navigates; false keeps the panel (unless the back is forced).
    virtual bool OnBackAction() { return true; }
    // Closes the panel; the default hides it.
    virtual void Close() { Hide(); }

    void Show();
    // With `instant` the object deactivates now, without the way out.
    void Hide(bool instant = false);
    bool isShown() const { return m_shown; }
    ScreenTransition& transition() { return m_transition; }

    // The configuration and data, for subclasses.
    static const GameSettings& gameConfig();
    static const ApplicationConfig& appConfig();
    static GameAssets& gameAssets();
    static GameDatas& gameData();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    PushButton* m_backButton = nullptr;
    engine::GameObject* m_blockClickGO = nullptr;

private:
    void EnsureTransition();

    AUIManager* m_UIManager = nullptr;
    ScreenTransition m_transition;
    bool m_shown = false;
    bool m_transitionBound = false;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
