#include "game/Scene/MainScene/UI/MissionPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

MissionPanel* MissionPanel::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen =
        ScreenBuilder::Panel(layer, "MissionPanel", UIFactory::kPink, "MISSIONS", UIFactory::kBlue);
    ScreenBuilder::Emblem(*screen, engine::Icon::Trophy, {0.0f, 120.0f}, 480.0f);
    ScreenBuilder::Line(*screen, "DAILY GOALS SOON!", -260.0f, 72.0f, UIFactory::kCream);
    PushButton* back = ScreenBuilder::BackButton(*screen, "MissionPanel_backButton");

    auto* panel = screen->gameObject().AddComponent<MissionPanel>();
    panel->SetBackButton(back);
    panel->transition().SetMotion(ScreenTransition::SheetMotion());
    return panel;
}

} // namespace game
