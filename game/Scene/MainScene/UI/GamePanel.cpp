#include "game/Scene/MainScene/UI/GamePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

GamePanel* GamePanel::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "GamePanel");
    ScreenBuilder::Title(*screen, "LET'S BRUSH!", UIFactory::kPink);
    ScreenBuilder::Line(*screen, "HOLD TO BRUSH!", -520.0f, 80.0f, UIFactory::kCream);
    PushButton* button = ScreenBuilder::BackButton(*screen, "GamePanel_backButton");

    auto* panel = screen->gameObject().AddComponent<GamePanel>();
    panel->SetBackButton(button);
    return panel;
}

} // namespace game
