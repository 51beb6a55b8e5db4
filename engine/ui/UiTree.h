// Walking helpers shared by drawing, hit-testing and button listing: what the canvas groups and masks
// above an element make of it.
#pragma once

#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

class UiTree {
public:
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip; // screen pixels, when clipped
    };

    // `parent` combined with the element's own live CanvasGroup.
    static State WithGroup(const State& parent, const RectTransform& element);
    // `state` narrowed by the element's own live RectMask (it clips the element's children).
    static State WithMask(const State& state, const RectTransform& element);
    // What the element's ancestors make of it: groups and masks above it, not its own.
    static State Inherited(const RectTransform& element);
    // A nested canvas with its own place in the canvas order: walks of its parent's tree skip it.
    static bool IsSeparateCanvas(const RectTransform& element);
};

} // namespace engine
