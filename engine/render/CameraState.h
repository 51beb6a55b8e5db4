// A camera pose and lens: what a virtual camera asks for and what the brain blends between.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct CameraState {
    Vector3 position{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f; // vertical, degrees

    // Position and field of view linearly, rotation along the shortest arc.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

} // namespace engine
