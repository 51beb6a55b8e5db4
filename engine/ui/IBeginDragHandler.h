// Implemented by interface components that react when a pointer pressed on this handler (or a child) moves
// past the drag threshold. The EventSystem calls every live component of the chosen object that implements
// it, on the frame's input step.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
