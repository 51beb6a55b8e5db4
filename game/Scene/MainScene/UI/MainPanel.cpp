#include "game/Scene/MainScene/UI/MainPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/MainScene/UI/GamePanel.h"
#include "game/Scene/MainScene/UI/MissionPanel.h"
#include "game/Scene/MainScene/UI/SettingsPopup.h"
#include "game/Scene/MainScene/UI/ShopPanel.h"
#include "game/UI/AUIManager.h"
#include "game/UI/ClickBlocker.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

using engine::Color;

MainPanel* MainPanel::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "MainPanel");

    // The game's name, big, in two colours.
    engine::Text* title = UIFactory::Label("Logo", screen, {0.5f, 1.0f}, {0.0f, -330.0f}, {1000.0f, 420.0f},
                                           "FOAM\nLANE", 190.0f, Color::FromHex(UIFactory::kCream));
    title->SetLineSpacing(0.85f);
    title->SetOutlineWidth(20.0f);
    title->SetShadowOffset({0.0f, -18.0f});

    PushButton::Look round;
    round.size = {200.0f, 200.0f};
    round.iconOnly = true;
    round.icon = engine::Icon::Gear;
    round.color = UIFactory::kPurple;
    PushButton* settings =
        PushButton::Create("MainPanel_settingsBtn", screen, {0.0f, 1.0f}, {50.0f, -60.0f}, round);

    round.icon = engine::Icon::Chest;
    round.color = UIFactory::kOrange;
    round.size = {230.0f, 230.0f};
    PushButton* shop = PushButton::Create("MainPanel_shopBtn", screen, {0.0f, 0.0f}, {90.0f, 480.0f}, round);

    round.icon = engine::Icon::Trophy;
    round.color = UIFactory::kPink;
    PushButton* missions =
        PushButton::Create("MainPanel_missionBtn", screen, {1.0f, 0.0f}, {-90.0f, 480.0f}, round);
    UIFactory::Label("ShopCaption", screen, {0.0f, 0.0f}, {55.0f, 400.0f}, {300.0f, 70.0f}, "SHOP", 58.0f);
    UIFactory::Label("MissionCaption", screen, {1.0f, 0.0f}, {-55.0f, 400.0f}, {300.0f, 70.0f}, "MISSIONS",
                     58.0f);

    PushButton::Look play;
    play.label = "PLAY";
    play.color = UIFactory::kGreen;
    play.size = {640.0f, 250.0f};
    play.fontSize = 120.0f;
    play.clickParticles = true;
    PushButton* start =
        PushButton::Create("MainPanel_startButton", screen, {0.5f, 0.0f}, {0.0f, 150.0f}, play);
    start->SetBouncing(true);

    auto* panel = screen->gameObject().AddComponent<MainPanel>();
    panel->startButton = start;
    panel->m_shopBtn = shop;
    panel->m_missionBtn = missions;
    panel->m_settingsBtn = settings;
    panel->SetBlockClickGO(ClickBlocker::Create(*screen));
    return panel;
}

void MainPanel::Awake() {
    AUIPanel::Awake();
    startButton->onClick.Add<&MainPanel::OnStartButtonClick>(this);
    m_shopBtn->onClick.Add<&MainPanel::OnShopButtonClick>(this);
    m_missionBtn->onClick.Add<&MainPanel::OnMissionButtonClick>(this);
    m_settingsBtn->onClick.Add<&MainPanel::OnSettingsButtonClick>(this);
}

void MainPanel::OnDestroy() {
    startButton->onClick.Remove<&MainPanel::OnStartButtonClick>(this);
    m_shopBtn->onClick.Remove<&MainPanel::OnShopButtonClick>(this);
    m_missionBtn->onClick.Remove<&MainPanel::OnMissionButtonClick>(this);
    m_settingsBtn->onClick.Remove<&MainPanel::OnSettingsButtonClick>(this);
    AUIPanel::OnDestroy();
}

void MainPanel::OnStartButtonClick() {
    if (CanClick())
        UIManager()->OpenPanel<GamePanel>(true, false);
}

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

} // namespace game
