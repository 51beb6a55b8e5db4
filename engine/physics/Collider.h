// A collider gives its game object a volume that ray casts and overlap queries can find and that takes
// part in trigger detection. BoxCollider and SphereCollider are the shapes; the volume follows the
// object's transform (position, rotation, lossy scale) with a local center offset.
//
// A collider is in the physics world only while it is live (enabled, on an object active in the
// hierarchy, past Awake): disabled, inactive and destroyed colliders are not hit and do not trigger.
// Its layer and tag are the game object's.
//
// Triggers: when two colliders of different objects start to overlap and at least one is a trigger,
// both objects' live components receive OnTriggerEnter with the other collider, once, after the fixed
// update that moved them (see PhysicsWorld).
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

#include <cmath>
#include <cstdint>

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Offset of the volume's center in the object's local space.
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);

    // The world-space volume and its axis-aligned bounds, from the transform as it is now.
    virtual WorldShape worldShape() const = 0;
    Bounds bounds() const { return worldShape().bounds(); }

    // Casts a ray against this collider alone (enabled or not). `direction` need not be unit length.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = INFINITY);

protected:
    Collider() = default;
    void OnBecameLive() override;
    void OnBecameDormant() override;
    // Shapes call this when a field that changes the volume is set.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    PhysicsWorld* m_world = nullptr;
    uint32_t m_proxy = 0;
    Vector3 m_center{0.0f};
    bool m_isTrigger = false;
};

} // namespace engine
