#include "game/Scene/MainSceneManager.h"

#include "game/core/ApplicationManager.h"

namespace game {

MainSceneUIManager* MainSceneManager::UI() const {
    return nullptr;
}

bool MainSceneManager::ShowRewardedVideo(RewardedVideoCallback callback, const std::string& location) {
    (void)callback;
    (void)location;
    return ApplicationManager::canWatchRewardedVideo() && false;
}

void MainSceneManager::CloseActivePopup(bool force) {
    (void)force;
}

void MainSceneManager::OnQuit() {
    ApplicationManager::Quit();
}

void MainSceneManager::Start() {
    SetSceneReady();
}

void MainSceneManager::OpenMainPanel() {}

} // namespace game
