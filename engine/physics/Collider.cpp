/*
 * Links a collider to the physics world while it is live and passes shape and trigger changes on
 * to it. m_world is set by Register and cleared by Unregister, so a dormant collider skips the
 * notice; its next registration has the volume read afresh anyway.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    // Normally the collider left the world when it went dormant; this covers a collider deleted while live.
    if (m_world)
        m_world->Unregister(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (m_isTrigger == isTrigger)
        return;
    m_isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) {
    const float length = glm::length(direction);
    // Written as negations so that a NaN length or distance is refused too, not just zero and
    // negative ones.
    if (!(length > 0.0f) || !(maxDistance >= 0.0f))
        return false;
    const Vector3 unit = direction / length;
    float distance = 0.0f;
    Vector3 normal(0.0f);
    if (!worldShape().Raycast(origin, unit, maxDistance, distance, normal))
        return false;
    hit.point = origin + unit * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = this;
    return true;
}

void Collider::OnBecameLive() {
    Runtime::Current().physics().Register(*this);
}

void Collider::OnBecameDormant() {
    if (m_world)
        m_world->Unregister(*this);
}

void Collider::ShapeChanged() {
    if (m_world)
        m_world->MarkShapeChanged(*this);
}

} // namespace engine
