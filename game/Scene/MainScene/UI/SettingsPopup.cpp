#include "game/Scene/MainScene/UI/SettingsPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

SettingsPopup* SettingsPopup::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "SettingsPopup");
    engine::RectTransform* box =
        ScreenBuilder::PopupBox(*screen, "SETTINGS", UIFactory::kPurple, {900.0f, 800.0f});
    ScreenBuilder::Line(*box, "MORE OPTIONS SOON!", -90.0f, 64.0f, UIFactory::kBlue);
    ScreenBuilder::Emblem(*box, engine::Icon::Gear, {0.0f, 130.0f}, 260.0f,
                          engine::Color::FromHex(UIFactory::kSky, 0.35f));
    PushButton* close = ScreenBuilder::CloseButton(*box, "SettingsPopup_closeButton");

    auto* popup = screen->gameObject().AddComponent<SettingsPopup>();
    popup->SetBox(box);
    popup->SetCloseButton(close);
    return popup;
}

} // namespace game
