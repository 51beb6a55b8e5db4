/*
 * Turns the local radius into a world-space sphere; the radius is stored as given, and a negative
 * one becomes positive only when the volume is built.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

WorldShape SphereCollider::worldShape() const {
    const Transform& t = transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    return WorldShape::Sphere(t.TransformPoint(center()),
                              std::fabs(m_radius) * std::max({scale.x, scale.y, scale.z}));
}

} // namespace engine
