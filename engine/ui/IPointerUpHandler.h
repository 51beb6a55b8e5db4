// Implemented by interface components that react when the pointer that went down on this handler comes up,
// wherever it is. The EventSystem calls every live component of the chosen object that implements it, on the
// frame's input step.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

} // namespace engine
