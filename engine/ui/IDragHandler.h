// Implemented by interface components that react when each move of a pointer dragging this handler. The
// EventSystem calls every live component of the chosen object that implements it, on the frame's input step.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
