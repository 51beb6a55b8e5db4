#include "game/Scene/MainScene/UI/GpeUnlockPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

GpeUnlockPopup* GpeUnlockPopup::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "GpeUnlockPopup");
    engine::RectTransform* box =
        ScreenBuilder::PopupBox(*screen, "NEW OBSTACLE!", UIFactory::kOrange, {900.0f, 800.0f});
    ScreenBuilder::Line(*box, "GET READY FOR IT!", -10.0f, 64.0f, UIFactory::kBlue);
    ScreenBuilder::Emblem(*box, engine::Icon::Padlock, {0.0f, 140.0f}, 230.0f,
                          engine::Color::FromHex(UIFactory::kSky, 0.35f));
    PushButton* button =
        ScreenBuilder::BoxButton(*box, "GpeUnlockPopup_continueBtn", "CONTINUE", UIFactory::kGreen);

    auto* popup = screen->gameObject().AddComponent<GpeUnlockPopup>();
    popup->SetBox(box);
    popup->m_continueBtn = button;
    return popup;
}

void GpeUnlockPopup::Awake() {
    AUIPopup::Awake();
    m_subscriptions += m_continueBtn->onClick.Connect<&GpeUnlockPopup::OnClickContinueBtn>(this);
}

void GpeUnlockPopup::OnClickContinueBtn() {
    Close();
}

} // namespace game
