#include "game/Scene/MainScene/UI/LosePopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

LosePopup* LosePopup::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "LosePopup");
    engine::RectTransform* box =
        ScreenBuilder::PopupBox(*screen, "LEVEL FAILED", UIFactory::kRed, {900.0f, 800.0f});
    ScreenBuilder::Line(*box, "SO CLOSE! TRY AGAIN?", -10.0f, 64.0f, UIFactory::kBlue);
    ScreenBuilder::Emblem(*box, engine::Icon::Cross, {0.0f, 140.0f}, 230.0f,
                          engine::Color::FromHex(UIFactory::kSky, 0.35f));
    PushButton* noThanks =
        ScreenBuilder::BoxButton(*box, "LosePopup_noThanksBtn", "NO THANKS", UIFactory::kBlue);

    auto* popup = screen->gameObject().AddComponent<LosePopup>();
    popup->SetBox(box);
    popup->SetCloseButton(noThanks);
    return popup;
}

void LosePopup::OnCloseButtonPressed() {
    Close();
    if (MainSceneUIManager* manager = MainSceneUIManager::Of(*this))
        manager->ReturnHome();
}

} // namespace game
