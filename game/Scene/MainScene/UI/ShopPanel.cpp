#include "game/Scene/MainScene/UI/ShopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

ShopPanel* ShopPanel::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen =
        ScreenBuilder::Panel(layer, "ShopPanel", UIFactory::kBlue, "SHOP", UIFactory::kPink);
    ScreenBuilder::Emblem(*screen, engine::Icon::Chest, {0.0f, 120.0f}, 480.0f);
    ScreenBuilder::Line(*screen, "NEW BRUSHES SOON!", -260.0f, 72.0f, UIFactory::kCream);
    PushButton* home = ScreenBuilder::BackButton(*screen, "ShopPanel_homeBtn");

    auto* panel = screen->gameObject().AddComponent<ShopPanel>();
    panel->SetBackButton(home);
    panel->transition().SetMotion(ScreenTransition::SheetMotion());
    return panel;
}

} // namespace game
