/*
 * Funnels pointer clicks and presses from code through one check before onClick is raised, and
 * keeps the button listed in ButtonIndex between enable and disable.
 */
#include "engine/ui/Button.h"

#include "engine/ui/ButtonIndex.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

Button::~Button() {
    // The index holds a raw pointer, so the entry must go before the object does; removing an
    // absent one changes nothing.
    ButtonIndex::Remove(*this);
}

void Button::OnEnable() {
    Selectable::OnEnable();
    ButtonIndex::Add(*this);
}

void Button::OnDisable() {
    ButtonIndex::Remove(*this);
    Selectable::OnDisable();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Raise();
}

Vector2 Button::ScreenCenter() const {
    RectTransform& rt = RectTransform::Of(gameObject());
    return rt.LocalToScreenPoint(rt.rect().center());
}

std::string Button::LabelText() const {
    for (Text* text : gameObject().GetComponentsInChildren<Text>())
        if (text->isActiveAndEnabled())
            return text->text();
    return {};
}

} // namespace engine
