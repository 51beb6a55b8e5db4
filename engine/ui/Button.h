// A clickable element: raises onClick when a pointer goes down and comes up over it (or its children)
// while it is interactable. The game's own buttons derive from it: they add their own click handler to
// onClick and their press feedback (scale, press-down) by overriding DoStateTransition.
//
// For automation and tests: ScreenCenter is the centre of its rect in screen pixels (origin
// bottom-left), LabelText the text of the first live Text in its subtree. While enabled a button is
// listed in ButtonIndex.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Raised on each click, after the button's own Press work.
    Event<> onClick;

    ~Button() override;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks the button from code, as a pointer would (does nothing when not active or not interactable).
    void Press();

    Vector2 ScreenCenter() const;
    std::string LabelText() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
