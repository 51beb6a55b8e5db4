// Base of every panel: a full-screen view owned by the scene's AUIManager (main menu, run screen, win
// screen, shop...). The manager shows and hides panels; a panel only asks it for navigation. What panels
// share with popups (manager, shown state, way in and out, click blocker, configuration accessors) is in
// AUIScreen.
//
// Show activates the panel's object, brings it to the front of its layer and plays its way in (a panel
// shown already only comes to the front); Hide changes the state at once and deactivates the object when
// the way out has played. A panel activated from outside the manager counts as shown, without a way in.
// An optional back button (m_backButton) calls OnBackButtonPressed, which runs the manager's Back.
#pragma once

#include "engine/core/Event.h"
#include "game/UI/AUIScreen.h"

namespace game {

class PushButton;

class AUIPanel : public AUIScreen {
public:
    // Authored: the optional back button.
    PushButton* backButton() const { return m_backButton; }
    void SetBackButton(PushButton* button) { m_backButton = button; }

    // The back button: the manager's Back.
    virtual void OnBackButtonPressed();
    // Asked by Back before it navigates; false keeps the panel (unless the back is forced).
    virtual bool OnBackAction() { return true; }

    void Show();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    PushButton* m_backButton = nullptr;

private:
    engine::Subscriptions m_subscriptions;
};

} // namespace game
