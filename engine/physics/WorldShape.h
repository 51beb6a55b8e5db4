// The world-space geometry of one collider at one moment: an oriented box or a sphere. The physics world
// caches one per collider and recomputes it when the collider's transform or shape changes; queries
// build one for their own volume. Units: world units.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

struct WorldShape {
    enum class Kind { Box, Sphere };

    Kind kind = Kind::Sphere;
    Vector3 center{0.0f};
    // Box only: unit axes of the box and the half size along each.
    Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 halfExtents{0.0f};
    // Sphere only.
    float radius = 0.0f;

    static WorldShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
    static WorldShape Sphere(const Vector3& center, float radius);

    Bounds bounds() const;
    // True when the two volumes share at least one point (touching counts).
    bool Overlaps(const WorldShape& other) const;
    bool Contains(const Vector3& point) const;

    // Casts a ray with a unit `direction`. A hit needs the entry point within `maxDistance`; a ray whose
    // origin lies inside the volume does not hit it (one starting on the surface and going in hits at 0).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                 Vector3& normal) const;
};

} // namespace engine
