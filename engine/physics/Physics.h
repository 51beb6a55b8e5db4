// Static shortcuts to the current runtime's physics world (Runtime::Current().physics()) and to the
// layer name table, for game code. See PhysicsWorld.h for what each query returns and LayerMask.h for
// layers. Units: world units.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Collider;

// With the defaults a query covers all layers, includes triggers and, for rays, has no distance
// limit.
class Physics {
public:
    // Finds the nearest hit. `hit` is written only when the result is true; a direction of zero or
    // non-finite length, or a negative or NaN distance, gives false.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = INFINITY, uint32_t layerMask = LayerMask::kEverything,
                        bool hitTriggers = true);
    // The third argument picks the overload: a RaycastHit variable or a float distance.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = INFINITY,
                        uint32_t layerMask = LayerMask::kEverything, bool hitTriggers = true);
    // Hits come back nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = INFINITY,
                                              uint32_t layerMask = LayerMask::kEverything,
                                              bool hitTriggers = true);
    // The result is not ordered by distance, and its pointers do not own the colliders.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                uint32_t layerMask = LayerMask::kEverything,
                                                bool hitTriggers = true);
    static bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask = LayerMask::kEverything,
                            bool hitTriggers = true);
    // Takes half edge lengths, so a 2 x 2 x 2 box is passed as (1, 1, 1), while
    // BoxCollider::SetSize takes full lengths.
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& rotation = Quaternion(1, 0, 0, 0),
                         uint32_t layerMask = LayerMask::kEverything, bool hitTriggers = true);

    // Works both ways: ignoring (2, 5) also ignores (5, 2). Pass false to let the pair trigger
    // again.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // Gives false for a layer outside 0..31.
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static void SetLayerName(int layer, std::string name) { LayerMask::SetLayerName(layer, std::move(name)); }
    static int NameToLayer(std::string_view name) { return LayerMask::NameToLayer(name); }
    static const std::string& LayerToName(int layer) { return LayerMask::LayerToName(layer); }
};

} // namespace engine
