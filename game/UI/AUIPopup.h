// Base of every popup: a modal box over the panels, owned by the scene's AUIManager. One popup is active
// at a time; the manager queues the others (see AUIManager). What popups share with panels (manager,
// shown state, way in and out, click blocker, configuration accessors) is in AUIScreen.
//
// Every popup announces itself: when it becomes shown (Show, or its object activated) OnShow raises
// onPopupOpened, and when it stops being shown (Hide, Close, or its object deactivated) OnHide raises
// onPopupClosed. Both are synchronous; the manager's handlers run inside them. Hiding changes the state
// at once; the object deactivates when the way out has played. The box pops in and out (PopupMotion).
//
// Closable by the back key only when IsClosable() (closable and confirm popups). Close runs OnClose,
// then hides.
#pragma once

#include "engine/core/Event.h"
#include "game/UI/AUIScreen.h"

namespace game {

class AUIPopup : public AUIScreen {
public:
    static inline engine::Event<AUIPopup*> onPopupOpened;
    static inline engine::Event<AUIPopup*> onPopupClosed;

    AUIPopup();

    // Authored: the box that pops in (the whole popup when not set).
    void SetBox(engine::RectTransform* box) { SetTransitionContent(box); }

    virtual bool IsClosable() const { return false; }
    // OnClose, then hide.
    void Close() override;
    virtual void OnClose() {}

    // Shows the popup if hidden.
    void Show();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The popup has become shown: raises onPopupOpened. Overrides call the base.
    virtual void OnShow();
    // The popup has stopped being shown: raises onPopupClosed. Overrides call the base.
    void OnHide() override;

private:
    void BecomeShown();
};

} // namespace game
