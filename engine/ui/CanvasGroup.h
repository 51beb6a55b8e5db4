// Controls a whole subtree of interface elements at once:
//   alpha            multiplies the alpha of every graphic below (nested groups multiply)
//   interactable     false makes every selectable below unclickable (nested groups AND together)
//   blocksRaycasts   false lets pointer hits pass through the subtree to whatever is underneath
//   ignoreParentGroups  starts afresh here instead of combining with groups above
// Only live (enabled, active) groups count.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    void OnEnable() override { NotifySelectables(); }
    void OnDisable() override { NotifySelectables(); }

private:
    void NotifySelectables();

    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace engine
