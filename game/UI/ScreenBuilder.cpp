/*
 * Assembles the shared pieces of the game's screens and popups from UIFactory parts and
 * PushButtons. Each call adds new objects under the parent it is given, and nothing is remembered
 * between calls, so building twice gives two sets. Larger pieces are made from smaller ones: Panel
 * joins Screen, Background and Title, and PopupBox puts the same Title on a card. Buttons come
 * back without click listeners, which the caller adds.
 */
#include "game/UI/ScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/MoveFadeElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Text.h"
#include "game/Helpers/AutoRotate.h"
#include "game/UI/PushButton.h"
#include "game/UI/UIFactory.h"

#include <cmath>

namespace game {

using engine::Color;
using engine::RectTransform;

RectTransform* ScreenBuilder::Screen(RectTransform& layer, const std::string& name) {
    RectTransform* screen = UIFactory::Stretch(name, &layer);
    screen->gameObject().AddComponent<engine::SafeAreaFitter>();
    return screen;
}

engine::Image* ScreenBuilder::Background(RectTransform& screen, unsigned color) {
    engine::Image* background = UIFactory::Backdrop("Background", &screen, Color::FromHex(color));
    background->SetTopHighlight(0.35f);
    return background;
}

// The ribbon hangs from the top centre of the parent, so a negative y lowers it and a positive one
// lifts it past the top edge. The returned text is the inner label, not the ribbon, which lets a
// caller change the wording later.
engine::Text* ScreenBuilder::Title(RectTransform& parent, std::string_view title, unsigned color, float y,
                                   float width) {
    engine::Image* ribbon =
        UIFactory::Card("Title", &parent, {0.5f, 1.0f}, {0.0f, y}, {width, 190.0f}, Color::FromHex(color));
    // Half of the ribbon's height of 190, which makes both ends full half circles; change the two
    // together.
    ribbon->SetCornerRadius(95.0f);
    ribbon->SetBottomEdge(20.0f);
    // The ribbon is decoration and may lie over controls, so it must not take their touches.
    ribbon->SetRaycastTarget(false);
    RectTransform* area = UIFactory::Stretch("TitleArea", &ribbon->rectTransform());
    area->StretchToParent(40.0f, 20.0f, 40.0f, 0.0f);
    engine::Text* text = UIFactory::Label(area, title, 96.0f);
    // A long title shrinks from 96 down to 48 at the least and, with wrapping off, stays on one
    // line.
    text->SetAutoSizeRange(48.0f, 96.0f);
    text->SetAutoSize(true);
    text->SetWrap(false);
    return text;
}

// Builds from back to front, so that the title ends up over the background. Only the screen is
// returned; a caller that needs the title's text or the background image has to call the single
// steps instead.
RectTransform* ScreenBuilder::Panel(RectTransform& layer, const std::string& name, unsigned background,
                                    std::string_view title, unsigned titleColor) {
    RectTransform* screen = Screen(layer, name);
    Background(*screen, background);
    Title(*screen, title, titleColor);
    return screen;
}

PushButton* ScreenBuilder::BackButton(RectTransform& screen, const std::string& name) {
    PushButton::Look look;
    look.color = UIFactory::kBlue;
    look.size = {170.0f, 170.0f};
    look.icon = engine::Icon::ArrowLeft;
    look.iconOnly = true;
    // The offset is taken from the top left corner: 50 to the right and 60 down.
    return PushButton::Create(name, &screen, {0.0f, 1.0f}, {50.0f, -60.0f}, look);
}

// Returns the box rather than the screen, so whatever the caller adds is placed relative to the
// card and not to the dimmed area behind it.
RectTransform* ScreenBuilder::PopupBox(RectTransform& screen, std::string_view title, unsigned titleColor,
                                       engine::Vector2 size) {
    UIFactory::Backdrop("Dim", &screen, UIFactory::Ink(0.62f));
    engine::Image* box =
        UIFactory::Card("Box", &screen, {0.5f, 0.5f}, {0.0f, 0.0f}, size, Color::FromHex(UIFactory::kCream));
    box->SetCornerRadius(70.0f);
    RectTransform& boxRect = box->rectTransform();
    // Lifted by 95, half the ribbon's height, so the title sticks out over the top of the box. Its
    // width follows the box: one 1000 wide gets a ribbon of 860.
    Title(boxRect, title, titleColor, 95.0f, size.x * 0.86f);
    return &boxRect;
}

PushButton* ScreenBuilder::CloseButton(RectTransform& box, const std::string& name) {
    PushButton::Look look;
    look.color = UIFactory::kRed;
    look.size = {150.0f, 150.0f};
    look.icon = engine::Icon::Cross;
    look.iconOnly = true;
    // Pushed 45 outwards on both axes, so the button overhangs the box's top right corner.
    return PushButton::Create(name, &box, {1.0f, 1.0f}, {45.0f, 45.0f}, look);
}

PushButton* ScreenBuilder::ContinueButton(RectTransform& screen, const std::string& name) {
    PushButton::Look look;
    look.label = "CONTINUE";
    look.color = UIFactory::kGreen;
    look.size = {620.0f, 220.0f};
    look.fontSize = 100.0f;
    PushButton* button = PushButton::Create(name, &screen, {0.5f, 0.0f}, {0.0f, 260.0f}, look);
    // An authored setting, so it has to be made before the button's Awake; the default delay,
    // pause and duration apply.
    button->SetBouncing(true);
    return button;
}

// x moves the button sideways from the bottom centre, so that several can share a row: two of
// width 360 at -200 and 200 leave a gap of 40. The label is copied into the look, so the view need
// only last for this call.
PushButton* ScreenBuilder::BoxButton(RectTransform& box, const std::string& name, std::string_view label,
                                     unsigned color, float x, float width) {
    PushButton::Look look;
    look.label = std::string(label);
    look.color = color;
    look.size = {width, 190.0f};
    return PushButton::Create(name, &box, {0.5f, 0.0f}, {x, 90.0f}, look);
}

engine::Image* ScreenBuilder::SpinningRays(RectTransform& parent, engine::Vector2 position, float size,
                                           Color color) {
    engine::Image* rays = UIFactory::Image("Rays", &parent, {0.5f, 0.5f}, position, {size, size}, color);
    rays->SetSprite(engine::IconFactory::Get(engine::Icon::Rays));
    rays->SetRaycastTarget(false);
    rays->gameObject().AddComponent<AutoRotate>()->speed = {0.0f, 0.0f, -24.0f};
    return rays;
}

// Outline, rounding and picture all scale with size. A size of 200 gives a corner radius of 100,
// which makes a circle, an outline of 7 and a picture of 144.
engine::Image* ScreenBuilder::Emblem(RectTransform& parent, engine::Icon icon, engine::Vector2 position,
                                     float size, Color discColor) {
    engine::Image* disc =
        UIFactory::Image("Emblem", &parent, {0.5f, 0.5f}, position, {size, size}, discColor);
    disc->SetCornerRadius(size * 0.5f);
    disc->SetOutlineWidth(size * 0.035f);
    disc->SetOutlineColor({1.0f, 1.0f, 1.0f, 0.9f});
    disc->SetRaycastTarget(false);
    engine::Image* picture = UIFactory::Image("Icon", &disc->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                                              {size * 0.72f, size * 0.72f}, {1.0f, 1.0f, 1.0f, 1.0f});
    picture->SetSprite(engine::IconFactory::Get(icon));
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    return disc;
}

// Centres the row on position. Three icons of size 100 stand 105 apart, at -105, 0 and 105, and
// the middle one is 125 large and raised by 20. Four stand at -157.5, -52.5, 52.5 and 157.5 with
// none enlarged. A single icon counts as the middle, and a count of zero or less builds nothing.
void ScreenBuilder::IconRow(RectTransform& parent, engine::Icon icon, int count, engine::Vector2 position,
                            float size) {
    const float step = size * 1.05f;
    for (int i = 0; i < count; ++i) {
        // The halving is done in float because an even count needs half steps; integer division
        // would shift the row sideways.
        float x = position.x + (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * step;
        // The middle of an odd row stands a little higher and larger.
        bool middle = count % 2 == 1 && i == count / 2;
        float s = middle ? size * 1.25f : size;
        engine::Image* image = UIFactory::Image("RowIcon", &parent, {0.5f, 0.5f},
                                                {x, position.y + (middle ? size * 0.2f : 0.0f)}, {s, s},
                                                {1.0f, 1.0f, 1.0f, 1.0f});
        image->SetSprite(engine::IconFactory::Get(icon));
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
    }
}

// Lays out three cards as a fan, all with the same icon. The loop bound must match the number of
// colours.
void ScreenBuilder::Cards(RectTransform& screen, engine::Icon icon) {
    const unsigned colors[] = {UIFactory::kPink, UIFactory::kBlue, UIFactory::kOrange};
    for (int i = 0; i < 3; ++i) {
        // Runs over -1, 0 and 1 and drives the whole layout: x is -320, 0 and 320, y is 20, 60 and
        // 20, and the tilt is 8, 0 and -8 degrees, so the outer cards sit lower and lean outwards.
        float side = static_cast<float>(i - 1);
        engine::Image* card =
            UIFactory::Card("Card", &screen, {0.5f, 0.5f}, {side * 320.0f, 60.0f - std::abs(side) * 40.0f},
                            {290.0f, 420.0f}, Color::FromHex(colors[i]));
        card->SetCornerRadius(40.0f);
        card->SetRaycastTarget(false);
        card->transform().SetLocalEulerAngles({0.0f, 0.0f, -side * 8.0f});
        // A child of the card, so it tilts along with it. Raised by 14, it leaves 26 of the card
        // above and 54 below.
        engine::Image* face = UIFactory::Image("Face", &card->rectTransform(), {0.5f, 0.5f}, {0.0f, 14.0f},
                                               {230.0f, 340.0f}, {1.0f, 1.0f, 1.0f, 0.35f});
        face->SetCornerRadius(28.0f);
        face->SetRaycastTarget(false);
        engine::Image* picture = UIFactory::Image("Icon", &face->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                                                  {170.0f, 170.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
        picture->SetSprite(engine::IconFactory::Get(icon));
        picture->SetPreserveAspect(true);
        picture->SetRaycastTarget(false);
    }
}

engine::Text* ScreenBuilder::Line(RectTransform& parent, std::string_view text, float y, float size,
                                  unsigned color) {
    // Box height and outline follow the font size: at 50 the box is 80 high and the outline 4. The
    // width stays at 900 whatever the text.
    engine::Text* line = UIFactory::Label("Line", &parent, {0.5f, 0.5f}, {0.0f, y}, {900.0f, size * 1.6f},
                                          text, size, Color::FromHex(color));
    line->SetOutlineWidth(size * 0.08f);
    return line;
}

// Adds its mover to the end of containers without clearing the list, so the order of calls is the
// order in the list. The pointers do not own the elements.
RectTransform* ScreenBuilder::SlidingContainer(const std::string& name, RectTransform* screen,
                                               engine::Vector2 hiddenOffset,
                                               std::vector<engine::MoveFadeElement*>& containers) {
    RectTransform* rect = UIFactory::Stretch(name, screen);
    rect->gameObject().AddComponent<engine::CanvasGroup>();
    auto* move = rect->gameObject().AddComponent<engine::MoveFadeElement>();
    move->SetHiddenOffset(hiddenOffset);
    // Lets the container slide even while game time is slowed or stopped.
    move->SetUseUnscaledTime(true);
    move->SetShownPosition({0.0f, 0.0f});
    containers.push_back(move);
    return rect;
}

} // namespace game
