// Base of interactive elements (Button, TextInputField): an interactable flag, a pressed state and a
// visual state hook.
//
// IsInteractable() is the element's own flag AND-ed with every live CanvasGroup above it (up to one that
// ignores parent groups). The state is Disabled when not interactable, Pressed while a pointer that
// went down on the element is held, else Normal. Each change calls DoStateTransition; the default tints
// targetGraphic (the Graphic on the same object unless set) with the colour for the state when
// `transition` is ColorTint. Subclasses override DoStateTransition for other feedback (scale, press-down).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class State { Normal, Pressed, Disabled };
    enum class Transition { None, ColorTint };
    struct Colors {
        Color normal{1.0f, 1.0f, 1.0f, 1.0f};
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    bool isPressed() const { return m_pointerDown && IsInteractable(); }
    State currentState() const;

    Transition transition() const { return m_transition; }
    void SetTransition(Transition transition);
    const Colors& colors() const { return m_colors; }
    void SetColors(const Colors& colors);
    Graphic* targetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // A CanvasGroup above changed its interactable flag.
    void OnCanvasGroupChanged() { RefreshState(false); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void DoStateTransition(State state, bool instant);
    void RefreshState(bool instant);

private:
    bool m_interactable = true;
    bool m_pointerDown = false;
    bool m_hasState = false;
    State m_lastState = State::Normal;
    Transition m_transition = Transition::ColorTint;
    Colors m_colors;
    Handle<Graphic> m_targetGraphic;
};

} // namespace engine
