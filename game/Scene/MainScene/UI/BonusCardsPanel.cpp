#include "game/Scene/MainScene/UI/BonusCardsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

BonusCardsPanel* BonusCardsPanel::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "BonusCardsPanel");
    ScreenBuilder::Background(*screen, UIFactory::kPurple);
    ScreenBuilder::Title(*screen, "BONUS CARDS", UIFactory::kPink);
    ScreenBuilder::Cards(*screen, engine::Icon::Star);
    PushButton::Look look;
    look.label = "CONTINUE";
    look.color = UIFactory::kGreen;
    look.size = {620.0f, 220.0f};
    look.fontSize = 100.0f;
    PushButton* button =
        PushButton::Create("BonusCardsPanel_continueBtn", screen, {0.5f, 0.0f}, {0.0f, 260.0f}, look);
    button->SetBouncing(true);

    auto* panel = screen->gameObject().AddComponent<BonusCardsPanel>();
    panel->m_continueBtn = button;
    return panel;
}

void BonusCardsPanel::Awake() {
    AUIPanel::Awake();
    m_subscriptions += m_continueBtn->onClick.Connect<&BonusCardsPanel::OnContinueBtnClick>(this);
}

void BonusCardsPanel::OnContinueBtnClick() {
    if (auto* manager = dynamic_cast<MainSceneUIManager*>(UIManager()))
        manager->ReturnHome();
}

} // namespace game
