// Implemented by interface components that react when the pointer goes down on the object or a child (the
// first object up the hierarchy that has one gets it). The EventSystem calls every live component of the
// chosen object that implements it, on the frame's input step.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

} // namespace engine
