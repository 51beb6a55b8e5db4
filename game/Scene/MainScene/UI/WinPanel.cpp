#include "game/Scene/MainScene/UI/WinPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

WinPanel* WinPanel::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "WinPanel");
    ScreenBuilder::Background(*screen, UIFactory::kYellow);
    ScreenBuilder::Title(*screen, "LEVEL COMPLETE!", UIFactory::kPink);
    ScreenBuilder::IconRow(*screen, engine::Icon::Star, 3, {0.0f, 420.0f}, 190.0f);
    ScreenBuilder::Emblem(*screen, engine::Icon::Trophy, {0.0f, 40.0f}, 480.0f);
    PushButton::Look look;
    look.label = "COLLECT";
    look.color = UIFactory::kGreen;
    look.size = {620.0f, 220.0f};
    look.fontSize = 100.0f;
    PushButton* button =
        PushButton::Create("WinPanel_normalCollectBtn", screen, {0.5f, 0.0f}, {0.0f, 260.0f}, look);
    button->SetBouncing(true);

    auto* panel = screen->gameObject().AddComponent<WinPanel>();
    panel->m_normalCollectBtn = button;
    return panel;
}

void WinPanel::Awake() {
    AUIPanel::Awake();
    m_normalCollectBtn->onClick.Add<&WinPanel::OnNormalCollectBtnClick>(this);
}

void WinPanel::OnDestroy() {
    m_normalCollectBtn->onClick.Remove<&WinPanel::OnNormalCollectBtnClick>(this);
    AUIPanel::OnDestroy();
}

void WinPanel::OnNormalCollectBtnClick() {
    if (auto* manager = dynamic_cast<MainSceneUIManager*>(UIManager()))
        manager->ReturnHome();
}

} // namespace game
