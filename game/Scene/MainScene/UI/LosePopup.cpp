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
    PushButton::Look look0;
    look0.label = "NO THANKS";
    look0.color = UIFactory::kBlue;
    look0.size = {520.0f, 190.0f};
    PushButton* button0 =
        PushButton::Create("LosePopup_noThanksBtn", box, {0.5f, 0.0f}, {0.0f, 90.0f}, look0);

    auto* popup = screen->gameObject().AddComponent<LosePopup>();
    popup->SetBox(box);
    popup->m_noThanksBtn = button0;
    return popup;
}

void LosePopup::Awake() {
    AClosablePopup::Awake();
    m_subscriptions += m_noThanksBtn->onClick.Connect<&LosePopup::OnNoThanksBtnClick>(this);
}

void LosePopup::OnNoThanksBtnClick() {
    Close();
    if (auto* manager = dynamic_cast<MainSceneUIManager*>(UIManager()))
        manager->ReturnHome();
}

} // namespace game
