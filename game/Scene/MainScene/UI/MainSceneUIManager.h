// The main scene's interface manager: the framework's navigation (AUIManager) over the main scene's
// screens. Back at the root panel it opens LeaveGamePopup instead of quitting.
//
// Create builds the whole interface of the main scene under one root canvas: every panel, popup and
// overlay (all hidden), the processing popup, the click sound player and, when none is live, the event
// system. The scene manager then sets `sceneManager` and opens MainPanel.
//
// Layers, back to front: panels, overlays, popups, the processing popup. A screen that is shown comes to
// the front of its layer.
#pragma once

#include "game/UI/AUIManager.h"

#include <functional>

namespace game {

class AUIScreen;

class MainSceneUIManager final : public AUIManager {
public:
    static MainSceneUIManager* Create();
    // The main scene's manager that owns `screen`, or null (a screen of another manager, or none).
    static MainSceneUIManager* Of(const AUIScreen& screen);

    void OnLeaveRootPanel() override;
    // The home screen opens (with history) and becomes the root of the history, at once.
    void ReturnHome();
    // The way home from the end of a level (win panel, lose popup, bonus-card panels): `from` raises its
    // click blocker and the scene's fade covers the screen (FXManager::FadeIn, which takes the fade's
    // one-shot slot); once covered, ReturnHome, the game manager loads the next level behind the home
    // screen, the fade clears (FadeOut) and `onHome` runs, while `from` still lives. Without an effects
    // manager all of it happens at once; without a game manager no level is loaded.
    void GoBackToMainMenu(AUIScreen& from, std::function<void()> onHome = {});

private:
    void OnHomeFaded();
};

} // namespace game
