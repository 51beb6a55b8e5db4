/*
 * Turns a box's local edge lengths into a world-space shape of half extents and reports each size
 * change.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    m_size = size;
    ShapeChanged();
}

WorldShape BoxCollider::worldShape() const {
    const Transform& t = transform();
    return WorldShape::Box(t.TransformPoint(center()), t.rotation(), m_size * 0.5f * t.lossyScale());
}

} // namespace engine
