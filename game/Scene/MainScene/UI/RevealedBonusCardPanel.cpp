#include "game/Scene/MainScene/UI/RevealedBonusCardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

RevealedBonusCardPanel* RevealedBonusCardPanel::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Panel(layer, "RevealedBonusCardPanel", UIFactory::kPurple,
                                                         "PICK A CARD", UIFactory::kPink);
    ScreenBuilder::Cards(*screen, engine::Icon::Gem);
    PushButton* button = ScreenBuilder::ContinueButton(*screen, "RevealedBonusCardPanel_continueBtn");

    auto* panel = screen->gameObject().AddComponent<RevealedBonusCardPanel>();
    panel->SetBackButton(button);
    return panel;
}

void RevealedBonusCardPanel::OnBackButtonPressed() {
    if (MainSceneUIManager* manager = MainSceneUIManager::Of(*this))
        manager->ReturnHome();
}

} // namespace game
