#include "game/Scene/MainSceneManager.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/RatingPrompt.h"
#include "engine/platform/RatingPromptAlert.h"
#include "engine/platform/RewardedVideos.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/InputControllers/InputManager.h"
#include "game/InputControllers/SlideArea.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/RatingPopup.h"
#include "game/UI/ResumeOverlay.h"
#include "game/UI/ScreenshotToast.h"
#include "game/UI/UIFactory.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/gameplay/FXManager.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GameManager.h"

namespace game {

MainSceneManager* MainSceneManager::Build() {
    engine::Runtime::ConstructionScope scope;
    MainSceneUIManager* ui = MainSceneUIManager::Create();
    engine::GameObject* managerObject = engine::GameObject::Create("MainSceneManager");
    MainSceneManager* manager = managerObject->AddComponent<MainSceneManager>();
    manager->SetUIManager(ui);
    GameLayers::NameLayers();

    // The main camera: the brain follows the level's virtual cameras (run camera, finisher shots).
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(engine::Vector3(0.0f, 4.0f, 6.0f));
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<engine::CameraBrain>();
    engine::GameObject* lightObject = engine::GameObject::Create("Directional Light");
    lightObject->AddComponent<engine::Light>()->SetDirection(engine::Vector3(-0.3f, -1.0f, -0.5f));

    engine::GameObject* gameManagerObject = engine::GameObject::Create("GameManager");
    GameManager* gameManager = gameManagerObject->AddComponent<GameManager>();
    gameManager->camera = camera;
    gameManager->m_mainCamera = camera;
    manager->gameManager = gameManager;

    // The game screen's slide area sits on its own canvas below the interface's, so every shown
    // button is hit first and the area only gets the presses that land on no screen element.
    engine::Canvas* inputCanvas = UIFactory::RootCanvas("GameInputCanvas", kInputCanvasSortingOrder);
    SlideArea* slideArea = SlideArea::Create("SlideArea", &inputCanvas->transform());
    // Both finishers read both axes of the slide: the jet aims in height, rubbing counts every way.
    slideArea->horizontalOnly = false;
    engine::GameObject* inputObject = engine::GameObject::Create("InputManager");
    InputManager* input = inputObject->AddComponent<InputManager>();
    input->m_slideArea = slideArea;
    // m_sensitivity stays 1: the finisher applies controllerSensitivity to the delta itself.

    // Effects: the fade image covers everything, above the interface; hidden until a fade shows it.
    engine::Canvas* fxCanvas = UIFactory::RootCanvas("FXCanvas", kFxCanvasSortingOrder);
    engine::RectTransform* fadeRect = engine::RectTransform::Create("FadeImage", &fxCanvas->transform());
    fadeRect->StretchToParent();
    engine::Image* fade = fadeRect->gameObject().AddComponent<engine::Image>();
    engine::GameObject* fxObject = engine::GameObject::Create("FXManager");
    FXManager* fx = fxObject->AddComponent<FXManager>();
    fx->m_fadeImg = fade;
    fade->SetColor(fx->m_fadeColors[0]);
    fadeRect->gameObject().SetActive(false);

    // Notes over everything: the run's pause and the screenshot key's toast.
    engine::Canvas* noticeCanvas = UIFactory::RootCanvas("NoticeCanvas", kNoticeCanvasSortingOrder);
    engine::RectTransform& notices = noticeCanvas->rectTransform();
    ResumeOverlay::Create(notices, [] {
        const GameManager* game = GameManager::instance;
        return game && (game->gameState() == GameState::InGame || game->gameState() == GameState::Finisher);
    });
    ScreenshotToast::Create(notices);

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
        m_configInitialized = config.onInitialized.Connect<&MainSceneManager::OpenMainPanel>(this);
    }
    InstallRatingAlert();
    SetSceneReady();
}

void MainSceneManager::OpenMainPanel() {
    MainSceneUIManager* ui = UI();
    if (!ui)
        return;
    // The home screen becomes the root panel. The game manager, once the scene has one, loads the next
    // level behind it; the play button starts the run.
    ui->OpenPanel<MainPanel>(true, false);
    if (GameManager* game = gameManager ? gameManager : GameManager::instance)
        game->LoadNextLevel();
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
