// Implemented by interface components that react when a pointer dragging this handler comes up. The
// EventSystem calls every live component of the chosen object that implements it, on the frame's input step.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
