/*
 * Stores a group's settings and tells the Selectables under it when their interactable state may
 * have changed. A setter given the value it already holds sends no notice, and alpha, clamped to
 * 0..1, never sends one.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (m_interactable == interactable)
        return;
    m_interactable = interactable;
    NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (m_ignoreParentGroups == ignore)
        return;
    m_ignoreParentGroups = ignore;
    NotifySelectables();
}

void CanvasGroup::NotifySelectables() {
    for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>())
        s->OnCanvasGroupChanged();
}

} // namespace engine
