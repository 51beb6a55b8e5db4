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

namespace game {

class MainSceneUIManager final : public AUIManager {
public:
    static MainSceneUIManager* Create();

    void OnLeaveRootPanel() override;
    // Every way home: the home screen opens (with history) and becomes the root of the history.
    void ReturnHome();
};

} // namespace game
