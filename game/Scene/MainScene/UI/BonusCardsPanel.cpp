#include "game/Scene/MainScene/UI/BonusCardsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

BonusCardsPanel* BonusCardsPanel::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen =
        ScreenBuilder::Panel(layer, "BonusCardsPanel", UIFactory::kPurple, "BONUS CARDS", UIFactory::kPink);
    ScreenBuilder::Cards(*screen, engine::Icon::Star);
    PushButton* button = ScreenBuilder::ContinueButton(*screen, "BonusCardsPanel_continueBtn");

    auto* panel = screen->gameObject().AddComponent<BonusCardsPanel>();
    panel->SetBackButton(button);
    return panel;
}

void BonusCardsPanel::OnBackButtonPressed() {
    if (MainSceneUIManager* manager = MainSceneUIManager::Of(*this))
        manager->ReturnHome();
}

} // namespace game
