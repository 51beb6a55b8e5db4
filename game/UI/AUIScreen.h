// Base of the screens a scene's AUIManager owns and navigates: panels (AUIPanel, full-screen views) and
// popups (AUIPopup, modal boxes). It holds what both share:
//
// - the manager that owns the screen, and the key the manager files it under (its concrete type);
// - the shown state and the way in and out (ScreenTransition, bound on first use to the screen's root
//   and its moving part: the root itself unless SetTransitionContent names an inner box). The state
//   changes at once; only the look takes time. Hide takes the shown state away, starts the way out and
//   calls OnHide; the object deactivates when the way out has played (at once with `instant`, or when
//   the screen is not active in the hierarchy);
// - the click blocker convention: a screen with a full-screen blocker (m_blockClickGO, see ClickBlocker)
//   acts on its buttons only while CanClick() (the blocker is not active in the hierarchy), and raises
//   the blocker before any action that takes several steps;
// - the configuration and the player data, for subclasses (valid while an ApplicationManager lives).
//
// How a screen comes in differs (AUIPanel::Show, AUIPopup::Show); both start with PrepareToShow.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/UI/ScreenTransition.h"

#include <typeindex>

namespace engine {
class RectTransform;
} // namespace engine

namespace game {

class AUIManager;
struct ApplicationConfig;
struct GameSettings;
class GameAssets;
class GameDatas;

class AUIScreen : public engine::Behaviour {
public:
    AUIManager* UIManager() const { return m_UIManager; }
    void SetUIManager(AUIManager* manager) { m_UIManager = manager; }

    // Authored: the full-screen click blocker (inactive when the screen accepts clicks).
    engine::GameObject* blockClickGO() const { return m_blockClickGO; }
    void SetBlockClickGO(engine::GameObject* blocker) { m_blockClickGO = blocker; }
    bool CanClick() const;

    // The key of this screen in its manager: its concrete type.
    virtual std::type_index GetType() const { return std::type_index(typeid(*this)); }
    // Closes the screen; the default hides it.
    virtual void Close() { Hide(); }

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

protected:
    // Binds the way in and out on first use (the motion set before binding is kept).
    void EnsureTransition();
    // The part that moves and scales (the root when null); may be set before or after binding.
    void SetTransitionContent(engine::RectTransform* content);
    // The steps before a screen shows: the transition bound, a way out still playing cut short with the
    // object deactivated (so showing it runs its enable step afresh), and the screen brought to the front
    // of its layer.
    void PrepareToShow();
    // Hide has taken the shown state away and started the way out. Base: nothing.
    virtual void OnHide() {}

    engine::GameObject* m_blockClickGO = nullptr;
    bool m_shown = false;

private:
    AUIManager* m_UIManager = nullptr;
    engine::RectTransform* m_transitionContent = nullptr;
    ScreenTransition m_transition;
    bool m_transitionBound = false;
};

} // namespace game
