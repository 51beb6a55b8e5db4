#include "game/Scene/MainScene/UI/RevealedBonusCardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

RevealedBonusCardPanel* RevealedBonusCardPanel::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "RevealedBonusCardPanel");
    ScreenBuilder::Background(*screen, UIFactory::kPurple);
    ScreenBuilder::Title(*screen, "PICK A CARD", UIFactory::kPink);
    ScreenBuilder::Cards(*screen, engine::Icon::Gem);
    PushButton::Look look;
    look.label = "CONTINUE";
    look.color = UIFactory::kGreen;
    look.size = {620.0f, 220.0f};
    look.fontSize = 100.0f;
    PushButton* button =
        PushButton::Create("RevealedBonusCardPanel_continueBtn", screen, {0.5f, 0.0f}, {0.0f, 260.0f}, look);
    button->SetBouncing(true);

    auto* panel = screen->gameObject().AddComponent<RevealedBonusCardPanel>();
    panel->m_continueBtn = button;
    return panel;
}

void RevealedBonusCardPanel::Awake() {
    AUIPanel::Awake();
    m_subscriptions += m_continueBtn->onClick.Connect<&RevealedBonusCardPanel::OnContinueBtnClick>(this);
}

void RevealedBonusCardPanel::OnContinueBtnClick() {
    if (auto* manager = dynamic_cast<MainSceneUIManager*>(UIManager()))
        manager->ReturnHome();
}

} // namespace game
