#include "game/UI/ScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/PushButton.h"
#include "game/UI/UIFactory.h"

namespace game {

using engine::Color;
using engine::RectTransform;

RectTransform* ScreenBuilder::Screen(RectTransform& layer, const std::string& name) {
    return UIFactory::Stretch(name, &layer);
}

engine::Image* ScreenBuilder::Background(RectTransform& screen, unsigned color) {
    engine::Image* background = UIFactory::Backdrop("Background", &screen, Color::FromHex(color));
    background->SetTopHighlight(0.35f);
    return background;
}

engine::Text* ScreenBuilder::Title(RectTransform& parent, std::string_view title, unsigned color, float y,
                                   float width) {
    engine::Image* ribbon =
        UIFactory::Card("Title", &parent, {0.5f, 1.0f}, {0.0f, y}, {width, 190.0f}, Color::FromHex(color));
    ribbon->SetCornerRadius(95.0f);
    ribbon->SetBottomEdge(20.0f);
    ribbon->SetRaycastTarget(false);
    RectTransform* area = UIFactory::Stretch("TitleArea", &ribbon->rectTransform());
    area->StretchToParent(40.0f, 20.0f, 40.0f, 0.0f);
    engine::Text* text = UIFactory::Label(area, title, 96.0f);
    text->SetAutoSizeRange(48.0f, 96.0f);
    text->SetAutoSize(true);
    text->SetWrap(false);
    return text;
}

PushButton* ScreenBuilder::BackButton(RectTransform& screen, const std::string& name) {
    PushButton::Look look;
    look.color = UIFactory::kBlue;
    look.size = {170.0f, 170.0f};
    look.icon = engine::Icon::ArrowLeft;
    look.iconOnly = true;
    return PushButton::Create(name, &screen, {0.0f, 1.0f}, {50.0f, -60.0f}, look);
}

RectTransform* ScreenBuilder::PopupBox(RectTransform& screen, std::string_view title, unsigned titleColor,
                                       engine::Vector2 size) {
    UIFactory::Backdrop("Dim", &screen, UIFactory::Ink(0.62f));
    engine::Image* box =
        UIFactory::Card("Box", &screen, {0.5f, 0.5f}, {0.0f, 0.0f}, size, Color::FromHex(UIFactory::kCream));
    box->SetCornerRadius(70.0f);
    RectTransform& boxRect = box->rectTransform();
    Title(boxRect, title, titleColor, 95.0f, size.x * 0.86f);
    return &boxRect;
}

PushButton* ScreenBuilder::CloseButton(RectTransform& box, const std::string& name) {
    PushButton::Look look;
    look.color = UIFactory::kRed;
    look.size = {150.0f, 150.0f};
    look.icon = engine::Icon::Cross;
    look.iconOnly = true;
    return PushButton::Create(name, &box, {1.0f, 1.0f}, {45.0f, 45.0f}, look);
}

engine::Text* ScreenBuilder::Line(RectTransform& parent, std::string_view text, float y, float size,
                                  unsigned color) {
    engine::Text* line = UIFactory::Label("Line", &parent, {0.5f, 0.5f}, {0.0f, y}, {900.0f, size * 1.6f},
                                          text, size, Color::FromHex(color));
    line->SetOutlineWidth(size * 0.08f);
    return line;
}

} // namespace game
