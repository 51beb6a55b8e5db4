/*
 * Builds the home screen and drives it between runs. Create lays out three sliding containers and
 * hands their parts to the component, OnEnable refreshes them from settings and player data each
 * time the screen appears, and the button handlers open other screens through the UI manager. Play
 * and the mission unlock are timed sequences that raise the shared click blocker first. Player
 * data is touched only once the application is initialized, so the screen can also be shown
 * without it.
 */
#include "game/Scene/MainScene/UI/MainPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/MoveFadeElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/LevelProgressionContainer.h"
#include "game/Scene/MainScene/UI/MissionPanel.h"
#include "game/Scene/MainScene/UI/MoneyTopCanvas.h"
#include "game/Scene/MainScene/UI/SaveNotice.h"
#include "game/Scene/MainScene/UI/SettingsPopup.h"
#include "game/Scene/MainScene/UI/ShopPanel.h"
#include "game/UI/AUIManager.h"
#include "game/UI/CheatActivateButton.h"
#include "game/UI/ClickBlocker.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"
#include "game/collection/UpgraderManager.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/GameSettings.h"
#include "game/gameplay/GameManager.h"

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Shorter than kStartDelay (0.5 s), so the containers have been out for 0.2 s when the run screen
// opens.
constexpr float kSlideDuration = 0.3f;

} // namespace

MainPanel* MainPanel::Create(engine::RectTransform& layer) {
    RectTransform* screen = ScreenBuilder::Screen(layer, "MainPanel");
    // Collects the three containers built below. OnEnable and OnStartButtonClick walk this list to
    // slide them together, so a container missing from it would not move.
    std::vector<engine::MoveFadeElement*> containers;
    RectTransform* topRect =
        ScreenBuilder::SlidingContainer("TopContainer", screen, {0.0f, 500.0f}, containers);
    RectTransform* middleRect =
        ScreenBuilder::SlidingContainer("UpgradeContainer", screen, {-1100.0f, 0.0f}, containers);
    RectTransform* bottomRect =
        ScreenBuilder::SlidingContainer("BottomContainer", screen, {0.0f, -700.0f}, containers);

    // The game's name, big, in two colours.
    engine::Text* title = UIFactory::Label("Logo", topRect, {0.5f, 1.0f}, {0.0f, -175.0f}, {1000.0f, 340.0f},
                                           "FOAM\nLANE", 160.0f, Color::FromHex(UIFactory::kCream));
    title->SetLineSpacing(0.85f);
    title->SetOutlineWidth(20.0f);
    title->SetShadowOffset({0.0f, -18.0f});
    engine::Text* level = UIFactory::Label("Level", topRect, {0.5f, 1.0f}, {0.0f, -525.0f}, {800.0f, 110.0f},
                                           "LEVEL 1", 90.0f, Color::FromHex(UIFactory::kYellow));
    level->SetOutlineWidth(12.0f);
    LevelProgressionContainer* strip =
        LevelProgressionContainer::Create(topRect, {0.5f, 1.0f}, {0.0f, -650.0f});

    UpgraderManager* upgrades = UpgraderManager::Create(middleRect, {0.5f, 0.0f}, {0.0f, 750.0f});

    // One Look is changed step by step and reused, so the order matters: each button takes the
    // values set up to its Create call, and the missions button keeps the 230 size set for the
    // shop.
    PushButton::Look round;
    round.size = {200.0f, 200.0f};
    round.iconOnly = true;
    round.icon = engine::Icon::Gear;
    round.color = UIFactory::kPurple;
    PushButton* settings =
        PushButton::Create("MainPanel_settingsBtn", topRect, {0.0f, 1.0f}, {50.0f, -60.0f}, round);

    round.icon = engine::Icon::Chest;
    round.color = UIFactory::kOrange;
    round.size = {230.0f, 230.0f};
    PushButton* shop =
        PushButton::Create("MainPanel_shopBtn", bottomRect, {0.0f, 0.0f}, {90.0f, 480.0f}, round);

    round.icon = engine::Icon::Trophy;
    round.color = UIFactory::kPink;
    PushButton* missions =
        PushButton::Create("MainPanel_missionBtn", bottomRect, {1.0f, 0.0f}, {-90.0f, 480.0f}, round);
    missions->SetUnlockable(true);
    UIFactory::Label("ShopCaption", bottomRect, {0.0f, 0.0f}, {25.0f, 400.0f}, {360.0f, 70.0f}, "SHOP",
                     58.0f);
    engine::Text* missionCaption = UIFactory::Label("MissionCaption", bottomRect, {1.0f, 0.0f},
                                                    {-15.0f, 400.0f}, {420.0f, 70.0f}, "MISSIONS", 58.0f);
    // The caption changes from "MISSIONS" to texts such as "WIN 12 LEVELS", so it may shrink from
    // 58 down to 36 and stays on one line.
    missionCaption->SetAutoSizeRange(36.0f, 58.0f);
    missionCaption->SetAutoSize(true);
    missionCaption->SetWrap(false);
    // A padlock over the trophy while the missions are locked.
    RectTransform* missionRect = &RectTransform::Of(missions->gameObject());
    engine::Image* padlock = UIFactory::Image("Padlock", missionRect, {1.0f, 0.0f}, {-10.0f, 40.0f},
                                              {110.0f, 110.0f}, Color(1.0f, 1.0f, 1.0f, 1.0f));
    padlock->SetSprite(engine::IconFactory::Get(engine::Icon::Padlock));
    padlock->SetPreserveAspect(true);
    // The padlock is decoration over the button and must not catch the pointer in its place.
    padlock->SetRaycastTarget(false);

    PushButton::Look play;
    play.label = "PLAY";
    play.color = UIFactory::kGreen;
    play.size = {640.0f, 250.0f};
    play.fontSize = 120.0f;
    play.clickParticles = true;
    PushButton* start =
        PushButton::Create("MainPanel_startButton", bottomRect, {0.5f, 0.0f}, {0.0f, 150.0f}, play);
    start->SetBouncing(true);

    // The developer menu's hidden opener: five quick taps on the bottom-right corner (heard only when the
    // application installs the menu).
    CheatActivateButton::Create("MainPanel_cheatActivateButton", *screen, {1.0f, 0.0f}, {160.0f, 160.0f});
    // In the last container, so it lies over the upgrade block while it shows.
    SaveNotice::Create(bottomRect, {0.5f, 1.0f}, {0.0f, -880.0f});

    // Awake uses these fields although they are set after AddComponent, so the caller has to hold
    // back waking until Create has returned.
    auto* panel = screen->gameObject().AddComponent<MainPanel>();
    panel->startButton = start;
    panel->m_shopBtn = shop;
    panel->m_missionBtn = missions;
    panel->m_settingsBtn = settings;
    panel->m_missionText = missionCaption;
    panel->m_missionPadlockGO = &padlock->gameObject();
    panel->m_levelText = level;
    panel->m_upgraderManager = upgrades;
    panel->m_levelProgressionContainer = strip;
    panel->m_moveAndFadeContainerArray = std::move(containers);
    panel->SetBlockClickGO(ClickBlocker::Create(*screen));
    return panel;
}

// Negative counts read the same as zero: with 5 wins required and 7 done, -2 gives "UNLOCKED!".
std::string MainPanel::MissionLockText(int32_t levelsLeft) {
    if (levelsLeft <= 0)
        return "UNLOCKED!";
    return "WIN " + std::to_string(levelsLeft) + (levelsLeft == 1 ? " LEVEL" : " LEVELS");
}

bool MainPanel::HasDailyMissionToClaim(const GameDatas& datas) {
    return datas.HasDailyMissionToClaim();
}

void MainPanel::Awake() {
    AUIPanel::Awake();
    m_subscriptions += startButton->onClick.Connect<&MainPanel::OnStartButtonClick>(this);
    m_subscriptions += m_shopBtn->onClick.Connect<&MainPanel::OnShopButtonClick>(this);
    m_subscriptions += m_missionBtn->onClick.Connect<&MainPanel::OnMissionButtonClick>(this);
    m_subscriptions += m_settingsBtn->onClick.Connect<&MainPanel::OnSettingsButtonClick>(this);
    // This event is static, so other code can ask for the home screen without holding a pointer to
    // the panel.
    m_subscriptions += activeMainPanel.Connect<&MainPanel::OnActiveMainPanel>(this);
    // The manager may still be null at this point, which is why OnEnable tries again.
    m_upgraderManager->m_UIManager = UIManager();
    m_missionBtn->gameObject().SetActive(true);
}

void MainPanel::OnEnable() {
    AUIPanel::OnEnable();
    // Drops a StartRun or UnlockMissions left over from an earlier showing, so it cannot open a
    // panel or start a run over the fresh screen.
    StopAllSequences();
    if (!m_upgraderManager->m_UIManager)
        m_upgraderManager->m_UIManager = UIManager();
    if (GameManager::instance)
        GameManager::instance->SetGameState(GameState::InMenu);
    if (UIManager() && UIManager()->GetTopCanvas<MoneyTopCanvas>())
        UIManager()->ShowTopCanvas<MoneyTopCanvas>();

    const bool withData = ApplicationManager::isInitialized();
    const GameSettings& settings = ApplicationManager::gameSettings();
    // Here and for the strip below, the block is activated before it is refreshed, and the other
    // branch switches it off explicitly, so the state of an earlier showing does not linger.
    if (settings.useUpgraders) {
        m_upgraderManager->gameObject().SetActive(true);
        m_upgraderManager->UpdateBtnStatus();
    } else {
        m_upgraderManager->gameObject().SetActive(false);
    }
    if (settings.isFastProgression) {
        m_levelProgressionContainer->gameObject().SetActive(false);
    } else {
        m_levelProgressionContainer->gameObject().SetActive(true);
        m_levelProgressionContainer->UpdateProgress();
    }
    // The label names the level to play next: 0 done reads "LEVEL 1", 7 done reads "LEVEL 8".
    // Without player data the count falls back to 0.
    const int32_t done = withData ? gameData().totalLevelDoneCount() : 0;
    m_levelText->SetText("LEVEL " + std::to_string(done + 1));

    for (engine::MoveFadeElement* container : m_moveAndFadeContainerArray) {
        // A duration of 0 puts the container at its hidden end at once, so Show slides in from
        // there even if the last slide was cut short.
        container->Hide(0.0f);
        container->Show(kSlideDuration);
    }

    RefreshShopBadge();
    // Must come before RefreshMissionButton: that call may start UnlockMissions, which raises the
    // blocker, and lowering it afterwards would let clicks through during the unlock.
    ClickBlocker::SetActive(m_blockClickGO, false);
    RefreshMissionButton();
}

// Hides the badge as well as showing it, so a call after the balance or the shop has changed also
// clears an outdated mark.
void MainPanel::RefreshShopBadge() {
    if (ApplicationManager::isInitialized() && gameData().HasShopPurchaseAvailable())
        m_shopBtn->ShowNotification("!");
    else
        m_shopBtn->HideNotification();
}

// Ends in one of three states: unlocked, locked, or locked with no wins left to earn, which starts
// the unlock. With 5 wins required, 3 done leaves 2 and keeps the padlock; 5 done leaves 0, hides
// it and starts UnlockMissions.
void MainPanel::RefreshMissionButton() {
    if (!m_missionBtn->gameObject().activeSelf())
        return;
    // Without player data (a screen shown on its own) the button stays as built.
    if (!ApplicationManager::isInitialized())
        return;
    GameDatas& datas = gameData();
    if (datas.missionUnlocked()) {
        m_missionPadlockGO->SetActive(false);
        m_missionBtn->SetIsInteractable(true);
        m_missionText->SetText("MISSIONS");
        if (HasDailyMissionToClaim(datas))
            m_missionBtn->ShowNotification("!");
        else
            m_missionBtn->HideNotification();
        return;
    }
    // This holds even when no wins are left; UnlockMissions makes the button clickable after its
    // animation delay.
    m_missionBtn->SetIsInteractable(false);
    m_missionBtn->HideNotification();
    const int32_t left =
        ApplicationManager::gameSettings().levelCountToUnlockMission - datas.totalLevelDoneCount();
    m_missionText->SetText(MissionLockText(left));
    m_missionPadlockGO->SetActive(left > 0);
    if (left <= 0)
        StartSequence(UnlockMissions());
}

// The unlock is stored only after the animation delay, so if the sequence is stopped earlier the
// flag stays unset and the next showing plays it again. It is stored before MissionPanel opens, so
// the refresh made on leaving that panel takes the unlocked branch and does not start a second
// unlock.
engine::Sequence MainPanel::UnlockMissions() {
    ClickBlocker::SetActive(m_blockClickGO, true);
    // A frame on, so the button is live when it shows first with the screen.
    co_await engine::NextFrame();
    m_missionBtn->LaunchUnlockAnimation();
    co_await engine::Seconds(kMissionUnlockDelay);
    if (ApplicationManager::isInitialized()) {
        gameData().SetMissionUnlocked(true);
        ApplicationManager::SaveGameDatas();
    }
    // Sets by hand what the unlocked branch of RefreshMissionButton would set, since that method
    // is not called again here.
    m_missionBtn->SetIsInteractable(true);
    m_missionText->SetText("MISSIONS");
    if (UIManager())
        UIManager()->OpenPanel<MissionPanel>(true, true);
    ClickBlocker::SetActive(m_blockClickGO, false);
}

void MainPanel::OnStartButtonClick() {
    if (!CanClick())
        return;
    // Raised before the wait in StartRun, so a second tap during that half second does not start
    // the run twice.
    ClickBlocker::SetActive(m_blockClickGO, true);
    for (engine::MoveFadeElement* container : m_moveAndFadeContainerArray)
        container->Hide(kSlideDuration);
    StartSequence(StartRun());
}

// The run screen is opened before StartGame, so it is in place when the game begins. Each step is
// skipped if its manager is missing.
engine::Sequence MainPanel::StartRun() {
    co_await engine::Seconds(kStartDelay);
    if (UIManager())
        UIManager()->OpenPanel<GamePanel>(true, false);
    if (GameManager::instance)
        GameManager::instance->StartGame();
}

// The CanClick test keeps a tap during the play slide-out or the mission unlock from opening the
// shop in the middle of it.
void MainPanel::OnShopButtonClick() {
    if (CanClick())
        UIManager()->OpenPanel<ShopPanel>(true, true);
}

void MainPanel::OnMissionButtonClick() {
    if (CanClick())
        UIManager()->OpenPanel<MissionPanel>(true, true);
}

void MainPanel::OnSettingsButtonClick() {
    UIManager()->OpenPopup<SettingsPopup>();
}

// The event can be raised at a moment when no UI manager is set, hence the null test. A run screen
// still showing is hidden explicitly before home opens.
void MainPanel::OnActiveMainPanel() {
    if (!UIManager())
        return;
    if (AUIPanel* game = UIManager()->GetPanel<GamePanel>(); game && game->isShown())
        game->Hide();
    UIManager()->OpenPanel<MainPanel>(true, false);
}

} // namespace game
