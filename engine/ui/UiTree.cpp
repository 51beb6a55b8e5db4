/*
 * Folds the canvas groups and rect masks along a chain of elements into one State value. WithGroup
 * and WithMask each return a copy of the state changed by a single element, and Inherited applies
 * both from the outermost ancestor down to the direct parent. Nothing is cached, so each call
 * reads the components as they are at that moment.
 */
#include "engine/ui/UiTree.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

UiTree::State UiTree::WithGroup(const State& parent, const RectTransform& element) {
    const CanvasGroup* group = element.parts().group;
    if (!group || !group->isActiveAndEnabled())
        return parent;
    State s = parent;
    // Such a group replaces what it inherited; otherwise alphas multiply (0.5 under 0.5 gives
    // 0.25) and a false flag stays false further down.
    if (group->ignoreParentGroups()) {
        s.alpha = group->alpha();
        s.interactable = group->interactable();
        s.blocksRaycasts = group->blocksRaycasts();
    } else {
        s.alpha *= group->alpha();
        s.interactable = s.interactable && group->interactable();
        s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts();
    }
    return s;
}

UiTree::State UiTree::WithMask(const State& state, const RectTransform& element) {
    const RectMask* mask = element.parts().mask;
    if (!mask || !mask->isActiveAndEnabled())
        return state;
    State s = state;
    Rect own = element.ScreenRect();
    // The first mask sets the clip outright, as `clip` means nothing until `clipped` is true.
    s.clip = s.clipped ? s.clip.Intersect(own) : own;
    s.clipped = true;
    return s;
}

UiTree::State UiTree::Inherited(const RectTransform& element) {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* rt = element.parentRect(); rt; rt = rt->parentRect())
        chain.push_back(rt);
    State s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        s = WithMask(WithGroup(s, **it), **it);
    return s;
}

bool UiTree::IsSeparateCanvas(const RectTransform& element) {
    const Canvas* canvas = element.parts().canvas;
    return canvas && canvas->isActiveAndEnabled() && canvas->overrideSorting();
}

} // namespace engine
