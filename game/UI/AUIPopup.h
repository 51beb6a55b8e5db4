// Base of every popup: a modal box over the panels, owned by the scene's AUIManager. One popup is active
// at a time; the manager queues the others (see AUIManager).
//
// Every popup announces itself: when it becomes shown (Show, or its object activated) OnShow raises
// onPopupOpened, and when it stops being shown (Hide, Close, or its object deactivated) OnHide raises
// onPopupClosed. Both are synchronous; the manager's handlers run inside them. Hiding changes the state
// at once; the object deactivates when the way out has played.
//
// Closable by the back key only when IsClosable() (closable and confirm popups). Close runs OnClose,
// then hides. The click blocker convention is the panels' (see AUIPanel).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/UI/ScreenTransition.h"

#include <typeindex>

namespace game {

class AUIManager;
struct ApplicationConfig;
struct GameSettings;
class GameAssets;
class GameDatas;

class AUIPopup : public engine::Behaviour {
public:
    static inline engine::Event<AUIPopup*> onPopupOpened;
    static inline engine::Event<AUIPopup*> onPopupClosed;

    AUIManager* UIManager() const { return m_UIManager; }
    void SetUIManager(AUIManager* manager) { m_UIManager = manager; }

    // Authored: the box that pops in (the whole popup when not set), and the click blocker.
    void SetBox(engine::RectTransform* box);
    engine::GameObject* blockClickGO() const { return m_blockClickGO; }
    void SetBlockClickGO(engine::GameObject* blocker) { m_blockClickGO = blocker; }
    bool CanClick() const;

    virtual std::type_index GetType() const { return std::type_index(typeid(*this)); }
    virtual bool IsClosable() const { return false; }
    // OnClose, then hide.
    virtual void Close();
    virtual void OnClose() {}

    // Shows the popup if hidden.
    void Show();
    // With `instant` the object deactivates now, without the way out.
    void Hide(bool instant = false);
    bool isShown() const { return m_shown; }
    ScreenTransition& transition() { return m_transition; }

    static const GameSettings& gameConfig();
    static const ApplicationConfig& appConfig();
    static GameAssets& gameAssets();
    static GameDatas& gameData();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The popup has become shown: raises onPopupOpened. Overrides call the base.
    virtual void OnShow();
    // The popup has stopped being shown: raises onPopupClosed. Overrides call the base.
    virtual void OnHide();

    engine::GameObject* m_blockClickGO = nullptr;

private:
    void EnsureTransition();
    void BecomeShown();

    AUIManager* m_UIManager = nullptr;
    engine::RectTransform* m_box = nullptr;
    ScreenTransition m_transition;
    bool m_transitionBound = false;
    bool m_shown = false;
};

} // namespace game
