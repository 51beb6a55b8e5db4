/*
 * Assembles the main scene's interface and handles the way back to the home screen. Create builds
 * the layers and screens, then registers them with the manager. GoBackToMainMenu chains the click
 * blocker, fade-in, home screen, level load, fade-out and the caller's callback. Handles guard the
 * objects that may be destroyed during the fade.
 */
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/MainScene/UI/BonusCardsPanel.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/GpeUnlockPopup.h"
#include "game/Scene/MainScene/UI/ItemUnlockPopup.h"
#include "game/Scene/MainScene/UI/LeaveGamePopup.h"
#include "game/Scene/MainScene/UI/LosePopup.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MissionPanel.h"
#include "game/Scene/MainScene/UI/MoneyTopCanvas.h"
#include "game/Scene/MainScene/UI/OptionsTopCanvas.h"
#include "game/Scene/MainScene/UI/RatingPopup.h"
#include "game/Scene/MainScene/UI/RevealedBonusCardPanel.h"
#include "game/Scene/MainScene/UI/SettingsPopup.h"
#include "game/Scene/MainScene/UI/ShopPanel.h"
#include "game/Scene/MainScene/UI/WinPanel.h"
#include "game/UI/AUIScreen.h"
#include "game/UI/ClickBlocker.h"
#include "game/UI/ClickSoundPlayer.h"
#include "game/UI/ProcessingPopup.h"
#include "game/UI/UIFactory.h"
#include "game/gameplay/FXManager.h"
#include "game/gameplay/GameManager.h"

namespace game {

MainSceneUIManager* MainSceneUIManager::Create() {
    // Everything is authored before any of it wakes, as a scene file would be.
    engine::Runtime::ConstructionScope scope;
    // This and the click sound player are created only when none exists, so building the interface
    // again does not add a second one.
    if (!engine::EventSystem::current())
        engine::EventSystem::Create();
    if (!ClickSoundPlayer::instance())
        ClickSoundPlayer::Create();

    engine::Canvas* canvas = UIFactory::RootCanvas("MainSceneUI", 10);
    engine::RectTransform& root = canvas->rectTransform();
    // The order of these three calls sets the stacking, and ProcessingPopup joins the root after
    // them to lie over all three.
    engine::RectTransform* panelLayer = UIFactory::Stretch("Panels", &root);
    engine::RectTransform* topLayer = UIFactory::Stretch("TopCanvases", &root);
    engine::RectTransform* popupLayer = UIFactory::Stretch("Popups", &root);

    std::vector<AUIPanel*> panels{
        MainPanel::Create(*panelLayer),
        GamePanel::Create(*panelLayer),
        WinPanel::Create(*panelLayer),
        ShopPanel::Create(*panelLayer),
        MissionPanel::Create(*panelLayer),
        BonusCardsPanel::Create(*panelLayer),
        RevealedBonusCardPanel::Create(*panelLayer),
    };
    std::vector<AUITopCanvas*> topCanvases{
        MoneyTopCanvas::Create(*topLayer),
        OptionsTopCanvas::Create(*topLayer),
    };
    std::vector<AUIPopup*> popups{
        SettingsPopup::Create(*popupLayer),   LosePopup::Create(*popupLayer),
        LeaveGamePopup::Create(*popupLayer),  GpeUnlockPopup::Create(*popupLayer),
        ItemUnlockPopup::Create(*popupLayer), RatingPopup::Create(*popupLayer),
    };
    ProcessingPopup* processing = ProcessingPopup::Create(root);

    // The construction scope is still open here, so the lists are set before the manager or any
    // screen wakes.
    auto* manager = canvas->gameObject().AddComponent<MainSceneUIManager>();
    manager->SetPanels(std::move(panels));
    manager->SetPopups(std::move(popups));
    manager->SetTopCanvases(std::move(topCanvases));
    manager->SetProcessingPopup(processing);
    return manager;
}

// The cast turns both a null manager and one of another type into null, so callers need a single
// test.
MainSceneUIManager* MainSceneUIManager::Of(const AUIScreen& screen) {
    return dynamic_cast<MainSceneUIManager*>(screen.UIManager());
}

void MainSceneUIManager::OnLeaveRootPanel() {
    OpenPopup<LeaveGamePopup>();
}

// Home must open first, because SetCurrentPanelAsRoot acts on the current panel and would
// otherwise make the finished level's screen the root.
void MainSceneUIManager::ReturnHome() {
    OpenPanel<MainPanel>(true, false);
    SetCurrentPanelAsRoot();
}

void MainSceneUIManager::GoBackToMainMenu(AUIScreen& from, std::function<void()> onHome) {
    // Nothing in this method lowers the blocker again; the screen does that itself when next
    // shown, as LosePopup does in OnEnable.
    ClickBlocker::SetActive(from.blockClickGO(), true);
    engine::Handle<AUIScreen> screen(&from);
    auto afterHome = [screen, onHome = std::move(onHome)] {
        if (onHome && screen.Get())
            onHome();
    };
    // With no fade to wait for, the same steps run in line and onHome is called before this method
    // returns.
    if (!FXManager::Instance) {
        OnHomeFaded();
        afterHome();
        return;
    }
    engine::Handle<MainSceneUIManager> self(this);
    // Set before FadeIn, so the action is in place however soon the fade finishes.
    FXManager::onFadeInFinishedAction = [self, afterHome] {
        if (MainSceneUIManager* manager = self.Get())
            manager->OnHomeFaded();
        // Tested again because time has passed since FadeIn, and kept outside the manager test so
        // the cover is lifted even if this manager is gone.
        if (FXManager::Instance)
            FXManager::Instance->FadeOut();
        afterHome();
    };
    FXManager::Instance->FadeIn();
}

// Shared by the faded and the immediate route; home opens first so that the level loads behind it.
void MainSceneUIManager::OnHomeFaded() {
    ReturnHome();
    if (GameManager::instance)
        GameManager::instance->LoadNextLevel();
}

} // namespace game
