// A half line: origin and unit direction, in world units (Camera::ScreenPointToRay, ray casts).
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
