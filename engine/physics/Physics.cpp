/*
 * Forwards static queries and layer rules to the physics world of the current runtime. No state is
 * held here, so argument checks and failure results are those of the world's own methods. The
 * world refreshes its cached volumes before it searches them, so a query sees transforms as they
 * are at the call.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up on each call and not kept, so a change of the current runtime takes effect at once.
PhysicsWorld& World() {
    return Runtime::Current().physics();
}
} // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, bool hitTriggers) {
    return World().Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      bool hitTriggers) {
    // The world's ray cast needs somewhere to write its hit; here only the yes or no is passed on.
    RaycastHit ignored;
    return World().Raycast(origin, direction, ignored, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, uint32_t layerMask, bool hitTriggers) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              bool hitTriggers) {
    return World().OverlapSphere(center, radius, layerMask, hitTriggers);
}

bool Physics::CheckSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers) {
    return World().CheckSphere(center, radius, layerMask, hitTriggers);
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                       uint32_t layerMask, bool hitTriggers) {
    return World().CheckBox(center, halfExtents, rotation, layerMask, hitTriggers);
}

// Affects trigger events only: ray casts and overlap queries go by their own layerMask.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return World().GetIgnoreLayerCollision(layerA, layerB);
}

} // namespace engine
