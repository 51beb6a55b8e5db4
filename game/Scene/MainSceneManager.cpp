#include "game/Scene/MainSceneManager.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/RatingPrompt.h"
#include "engine/platform/RatingPromptAlert.h"
#include "engine/platform/RewardedVideos.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/RatingPopup.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"

namespace game {

MainSceneManager* MainSceneManager::Build() {
    engine::Runtime::ConstructionScope scope;
    MainSceneUIManager* ui = MainSceneUIManager::Create();
    engine::GameObject* managerObject = engine::GameObject::Create("MainSceneManager");
    MainSceneManager* manager = managerObject->AddComponent<MainSceneManager>();
    manager->SetUIManager(ui);
    engine::GameObject::Create("GameManager");
    engine::GameObject::Create("LevelSlot");
    return manager;
}

MainSceneUIManager* MainSceneManager::UI() const {
    return static_cast<MainSceneUIManager*>(m_UIManager);
}

bool MainSceneManager::ShowRewardedVideo(RewardedVideoCallback callback, const std::string& location) {
    if (!ApplicationManager::canWatchRewardedVideo())
        return false;
    engine::RewardedVideos* videos = ApplicationManager::rewardedVideos();
    MainSceneUIManager* ui = UI();
    if (ui)
        ui->OpenProcessingPopup("Loading ad");
    engine::Handle<MainSceneManager> self(this);
    const bool shown = videos->Show("default", [self, callback](engine::RewardedVideoResult result) {
        if (callback)
            callback(result == engine::RewardedVideoResult::Rewarded ? RewardedVideoEvent::Rewarded
                                                                     : RewardedVideoEvent::Failed);
        if (MainSceneManager* manager = self.Get())
            if (MainSceneUIManager* managerUI = manager->UI())
                managerUI->CloseProcessingPopup();
    });
    if (!shown) {
        engine::Log::Warning("Rewarded video {} could not be shown", location);
        if (ui)
            ui->CloseProcessingPopup();
        return false;
    }
    return true;
}

void MainSceneManager::CloseActivePopup(bool force) {
    if (MainSceneUIManager* ui = UI())
        ui->CloseActivePopup(force);
}

void MainSceneManager::OnQuit() {
    ApplicationManager::Quit();
}

void MainSceneManager::Start() {
    if (!ApplicationManager::isInitialized())
        return;
    GameConfig& config = ApplicationManager::config();
    if (config.isInitialized) {
        OpenMainPanel();
    } else {
        m_waitingForConfig = true;
        config.onInitialized.Add<&MainSceneManager::OpenMainPanel>(this);
    }
    InstallRatingAlert();
    SetSceneReady();
}

void MainSceneManager::OnDestroy() {
    if (m_waitingForConfig && ApplicationManager::isInitialized())
        ApplicationManager::config().onInitialized.Remove<&MainSceneManager::OpenMainPanel>(this);
}

void MainSceneManager::OpenMainPanel() {
    m_waitingForConfig = false;
    MainSceneUIManager* ui = UI();
    if (!ui)
        return;
    // The home screen becomes the root panel. The game manager, once the scene has one, loads the next
    // level behind it.
    ui->OpenPanel<MainPanel>(true, false);
}

void MainSceneManager::InstallRatingAlert() {
    MainSceneUIManager* ui = UI();
    engine::RatingPrompt* prompt = ApplicationManager::ratingPrompt();
    if (!ui || !prompt)
        return;
    if (auto* alert = dynamic_cast<engine::RatingPromptAlert*>(ui->GetPopup<RatingPopup>()))
        prompt->SetAlert(alert);
}

} // namespace game
