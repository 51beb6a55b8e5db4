// The main scene's manager: opens the home screen once the configuration is initialised (then asks the
// game manager for the next level), installs the rating popup as the rating prompt's dialog, and is the
// one way every screen shows a rewarded video.
#pragma once

#include "game/Scene/ASceneManager.h"
#include "game/Scene/RewardedVideoEvent.h"

#include <functional>
#include <string>

namespace game {

class GameManager;
class MainSceneUIManager;

class MainSceneManager : public ASceneManager {
public:
    using RewardedVideoCallback = std::function<void(RewardedVideoEvent)>;

    // Canvas order of the game screen's slide area (below the interface's 10), of the fade (above) and
    // of the notes over everything (the run's pause, the screenshot toast).
    static constexpr int kInputCanvasSortingOrder = 0;
    static constexpr int kFxCanvasSortingOrder = 100;
    static constexpr int kNoticeCanvasSortingOrder = 200;

    // The scene's game manager (set by Build).
    GameManager* gameManager = nullptr;

    // The UI manager as the main scene's own type (null when none is set).
    MainSceneUIManager* UI() const;

    // False at once, showing nothing, when ApplicationManager::canWatchRewardedVideo() is false.
    // Otherwise shows the processing popup with "Loading ad", asks for a video for placement "default"
    // and returns true; when the video ends, `callback` gets Rewarded or Failed and the processing popup
    // is hidden. `location` names the offer for the caller's bookkeeping only.
    bool ShowRewardedVideo(RewardedVideoCallback callback, const std::string& location);
    // Forwards to the UI manager.
    void CloseActivePopup(bool force);
    // ApplicationManager::Quit().
    void OnQuit() override;

    // Builds the main scene's objects: this manager, the interface, the main camera and light, the game
    // manager, the input manager with the game screen's slide area, the effects manager, and the notes
    // (ResumeOverlay, ScreenshotToast).
    static MainSceneManager* Build();

    void Start() override;

private:
    void OpenMainPanel();
    void InstallRatingAlert();

    // Set at Start while the configuration is not initialised yet.
    engine::Connection m_configInitialized;
};

} // namespace game
