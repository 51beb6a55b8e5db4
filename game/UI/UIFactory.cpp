/*
 * Assembles interface elements in layers: Rect and Stretch make a bare rect, Image and Backdrop
 * put a coloured image on one, and Card and the labels add the shared outline and shading. The
 * functions keep no state, but they build on each other, so a change to a lower one reaches the
 * pieces above it.
 */
#include "game/UI/UIFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <utility>

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// Plain byte arithmetic, with no locale: 'b' is 98 - 97 + 65 = 66, 'B'. The bytes of an accented
// UTF-8 letter fall outside a to z, so it stays whole and keeps its case.
std::string UIFactory::Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

engine::Canvas* UIFactory::RootCanvas(std::string name, int sortingOrder) {
    engine::Canvas* canvas = engine::Canvas::Create(std::move(name), sortingOrder);
    canvas->gameObject().GetComponent<engine::CanvasScaler>()->SetScreenMatchMode(
        engine::CanvasScaler::ScreenMatchMode::Expand);
    return canvas;
}

RectTransform* UIFactory::Rect(const std::string& name, RectTransform* parent, Vector2 anchor,
                               Vector2 position, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Place(anchor, position, size);
    return rt;
}

RectTransform* UIFactory::Stretch(const std::string& name, RectTransform* parent) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->StretchToParent();
    return rt;
}

engine::Image* UIFactory::Image(const std::string& name, RectTransform* parent, Vector2 anchor,
                                Vector2 position, Vector2 size, Color color) {
    engine::Image* image =
        Rect(name, parent, anchor, position, size)->gameObject().AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Image* UIFactory::Backdrop(const std::string& name, RectTransform* parent, Color color) {
    // Screens are laid out in the safe area: the backdrop reaches past it to cover (and block) the
    // strips under a notch too; whatever falls outside the window is not drawn.
    constexpr float kOverscan = 400.0f;
    RectTransform* rect = Stretch(name, parent);
    // Negative insets push each side out by 400: over a 1080 x 1920 parent the rect is 1880 x
    // 2720.
    rect->StretchToParent(-kOverscan, -kOverscan, -kOverscan, -kOverscan);
    engine::Image* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Image* UIFactory::Card(const std::string& name, RectTransform* parent, Vector2 anchor,
                               Vector2 position, Vector2 size, Color color) {
    engine::Image* card = Image(name, parent, anchor, position, size, color);
    card->SetCornerRadius(56.0f);
    card->SetOutlineWidth(8.0f);
    card->SetOutlineColor(Ink());
    card->SetBottomEdge(26.0f);
    card->SetTopHighlight(0.25f);
    return card;
}

engine::Text* UIFactory::Label(RectTransform* area, std::string_view text, float size, Color color,
                               engine::TextAnchor alignment) {
    RectTransform* rt = Stretch("Label", area);
    engine::Text* label = rt->gameObject().AddComponent<engine::Text>();
    // Upper is applied here, once; a later SetText on the returned label shows its text as given.
    label->SetText(Upper(text));
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetColor(color);
    label->SetOutlineColor(Ink());
    // Outline and shadow follow the font size to keep their proportions: size 64 gives a 6.4
    // outline and a shadow 5.12 lower.
    label->SetOutlineWidth(size * 0.1f);
    label->SetShadowColor(Ink(0.45f));
    label->SetShadowOffset({0.0f, -size * 0.08f});
    label->SetRaycastTarget(false);
    return label;
}

// The named rect sets the place; the returned text sits on a child called "Label" that fills it,
// so to move the whole label, move that parent.
engine::Text* UIFactory::Label(const std::string& name, RectTransform* parent, Vector2 anchor,
                               Vector2 position, Vector2 size, std::string_view text, float fontSize,
                               Color color) {
    RectTransform* area = Rect(name, parent, anchor, position, size);
    return Label(area, text, fontSize, color);
}

} // namespace game
