/*
 * Works out a visual state from the interactable flags and the press flag and shows it as a tint
 * on a graphic. Setters and pointer events go through RefreshState, which does nothing while the
 * component is inactive, drops repeats, and hands the state to DoStateTransition.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
    if (!m_targetGraphic.WasSet())
        m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    RefreshState(true);
}

void Selectable::OnDisable() {
    m_pointerDown = false;
    // Leave the graphic untinted while nothing drives it.
    if (Graphic* g = m_targetGraphic.Get(); g && m_transition == Transition::ColorTint)
        g->SetTint(Color(1.0f, 1.0f, 1.0f, 1.0f));
    m_hasState = false;
}

void Selectable::SetInteractable(bool interactable) {
    if (m_interactable == interactable)
        return;
    m_interactable = interactable;
    // Forget the press, so that making the element interactable again under a held pointer shows
    // Normal, not Pressed.
    if (!interactable)
        m_pointerDown = false;
    RefreshState(false);
}

bool Selectable::IsInteractable() const {
    if (!m_interactable)
        return false;
    // A disabled group is passed over entirely. A group's own flag is tested before
    // ignoreParentGroups ends the walk, so a group that ignores its parents can still block what
    // is below it.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        RectTransform* rt = RectTransform::Find(*t);
        CanvasGroup* group = rt ? rt->parts().group : t->gameObject().GetComponent<CanvasGroup>();
        if (group && group->isActiveAndEnabled()) {
            if (!group->interactable())
                return false;
            if (group->ignoreParentGroups())
                break;
        }
    }
    return true;
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable())
        return State::Disabled;
    return m_pointerDown ? State::Pressed : State::Normal;
}

void Selectable::SetTransition(Transition transition) {
    m_transition = transition;
    RefreshState(true);
}

void Selectable::SetColors(const Colors& colors) {
    m_colors = colors;
    RefreshState(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_targetGraphic = graphic;
    RefreshState(true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable())
        return;
    m_pointerDown = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable(), so the press does not stick when a group turned the
    // element off while it was held.
    m_pointerDown = false;
    RefreshState(false);
}

void Selectable::RefreshState(bool instant) {
    if (!isActiveAndEnabled())
        return;
    State state = currentState();
    // `instant` also forces a repeat of the same state, which is how new colours or a new target
    // graphic take effect.
    if (m_hasState && state == m_lastState && !instant)
        return;
    m_hasState = true;
    m_lastState = state;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(State state, bool) {
    if (m_transition != Transition::ColorTint)
        return;
    Graphic* g = m_targetGraphic.Get();
    if (!g)
        return;
    g->SetTint(state == State::Pressed    ? m_colors.pressed
               : state == State::Disabled ? m_colors.disabled
                                          : m_colors.normal);
}

} // namespace engine
