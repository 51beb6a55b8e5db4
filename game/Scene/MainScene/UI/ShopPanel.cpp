#include "game/Scene/MainScene/UI/ShopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/AUIManager.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

ShopPanel* ShopPanel::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "ShopPanel");
    ScreenBuilder::Background(*screen, UIFactory::kBlue);
    ScreenBuilder::Title(*screen, "SHOP", UIFactory::kPink);
    ScreenBuilder::Emblem(*screen, engine::Icon::Chest, {0.0f, 120.0f}, 480.0f);
    ScreenBuilder::Line(*screen, "NEW BRUSHES SOON!", -260.0f, 72.0f, UIFactory::kCream);
    PushButton* button = ScreenBuilder::BackButton(*screen, "ShopPanel_homeBtn");

    auto* panel = screen->gameObject().AddComponent<ShopPanel>();
    panel->m_homeBtn = button;
    panel->transition().SetMotion(ScreenTransition::SheetMotion());
    return panel;
}

void ShopPanel::Awake() {
    AUIPanel::Awake();
    m_subscriptions += m_homeBtn->onClick.Connect<&ShopPanel::OnHomeBtnClick>(this);
}

void ShopPanel::OnHomeBtnClick() {
    if (UIManager())
        UIManager()->Back(false);
}

} // namespace game
