// What a ray cast found: the point where the ray enters the collider, the surface normal there (the face
// normal for boxes, radial for spheres), the distance from the ray's origin and the collider itself.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

} // namespace engine
