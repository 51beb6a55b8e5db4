// Implemented by interface components that react when the pointer comes up over the same handler that took
// the press. The EventSystem calls every live component of the chosen object that implements it, on the
// frame's input step.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace engine
