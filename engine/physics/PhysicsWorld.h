// The physics world: every live collider, trigger detection and spatial queries. The runtime owns one
// (Runtime::Current().physics()) and calls Step after each fixed update.
//
// Triggers. Step finds the pairs of colliders that overlap now, where at least one of the two is a
// trigger, the two belong to different game objects and their layers are not set to ignore each other.
// A pair that starts to overlap gets OnTriggerEnter once: first on the live components of the object
// whose collider joined the world earlier, with the other's collider, then the other way round. It fires
// again only after the pair has stopped overlapping (seen by a later Step) or one of its colliders left the
// world and came back. Contacts are delivered in a fixed order, so runs repeat. A callback may disable,
// deactivate or destroy anything: a contact whose collider is no longer live when its turn comes is skipped
// and forgotten.
//
// Cached volumes. Each collider's world volume is cached and recomputed when its transform's version
// or one of its shape fields changes; queries and Step bring the cache up to date first, so they always
// see the transforms as they are. Pairs are only re-tested for colliders that changed, so a long track
// of still colliders costs little per step. A layer change on a game object is seen by queries at once
// and by trigger detection when one of the pair next moves.
//
// Broad phase. Volumes are kept sorted by their lowest z (the track runs along z), so a query only
// visits the colliders near it along the track; the few very long volumes (a floor, side walls) are
// kept apart and always visited.
//
// Queries. Ray casts do not hit a collider whose volume holds the ray's origin; a ray starting on a
// surface and going in hits it at distance 0. Units: world units.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Transform;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // After each fixed update: detect new trigger overlaps and deliver OnTriggerEnter.
    void Step();

    // The nearest collider on the given layers that the ray enters within maxDistance. `direction` need
    // not be unit length; a zero direction is logged and finds nothing.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = INFINITY, uint32_t layerMask = LayerMask::kEverything,
                 bool hitTriggers = true);
    // Every collider the ray enters within maxDistance, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = INFINITY,
                                       uint32_t layerMask = LayerMask::kEverything, bool hitTriggers = true);

    // Colliders whose volume shares a point with the sphere / the oriented box (touching counts).
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         uint32_t layerMask = LayerMask::kEverything,
                                         bool hitTriggers = true);
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& rotation = Quaternion(1, 0, 0, 0),
                                      uint32_t layerMask = LayerMask::kEverything, bool hitTriggers = true);
    bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask = LayerMask::kEverything,
                     bool hitTriggers = true);
    bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                  const Quaternion& rotation = Quaternion(1, 0, 0, 0),
                  uint32_t layerMask = LayerMask::kEverything, bool hitTriggers = true);

    // Layer pairs that never trigger each other. Every pair triggers by default.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Brings the cached volumes up to date with the transforms; Step and every query call it first.
    void SyncTransforms();

    // Live colliders, and pairs currently known to overlap (as of the last Step).
    size_t colliderCount() const { return m_colliderCount; }
    size_t overlappingPairCount() const { return m_pairs.size(); }

private:
    friend class Collider;

    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    struct Proxy {
        Collider* collider = nullptr; // null while the slot is free
        const GameObject* owner = nullptr;
        WorldShape shape;
        Bounds bounds;
        // Bumped each time the slot is taken, so contacts queued for an earlier collider can tell.
        uint32_t generation = 0;
        // Index in m_sorted, or in m_long for a long volume; kNone until first placed.
        uint32_t slot = kNone;
        // Index in m_dirty while the collider changed since the last Step.
        uint32_t dirtyOrder = kNone;
        bool isTrigger = false;
        bool isLong = false;
    };

    // What the sync pass reads for every collider, kept apart from the proxies so the pass stays in a few
    // cache lines. A free slot has no transform.
    struct Watch {
        const Transform* transform = nullptr;
        uint32_t version = 0;
        bool stale = true;
    };

    struct SortedEntry {
        Bounds bounds;
        uint32_t proxy = kNone; // kNone: removed, compacted at the next sync
    };

    struct PendingEnter {
        uint32_t a, b;
        uint32_t generationA, generationB;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void MarkShapeChanged(Collider& collider);

    void UpdateProxy(uint32_t id);
    void RemoveFromBroadPhase(uint32_t id);
    void CompactSorted();
    void SortEntries();
    bool OutOfOrderAt(size_t slot) const;
    bool IsCurrent(uint32_t id, uint32_t generation) const;
    bool CanTrigger(const Proxy& a, const Proxy& b) const;
    bool Accepts(const Proxy& p, uint32_t layerMask, bool hitTriggers) const;
    size_t FirstSortedAtOrAbove(float minZ) const;

    template <typename Visit>
    void ForEachNear(const Bounds& bounds, Visit&& visit) const;
    template <typename Limit, typename Visit>
    void ForEachAlongRay(const Vector3& origin, const Vector3& direction, Limit&& limit, Visit&& visit) const;
    template <typename Visit>
    void ForEachOverlapping(const WorldShape& shape, uint32_t layerMask, bool hitTriggers, Visit&& visit);

    std::vector<Proxy> m_proxies;
    std::vector<Watch> m_watches; // one per proxy slot
    std::vector<uint32_t> m_freeSlots;
    size_t m_colliderCount = 0;

    std::vector<SortedEntry> m_sorted;
    std::vector<uint32_t> m_long;
    size_t m_removedEntries = 0;
    // Short volumes re-read since the last sort; empty when the list is in order.
    std::vector<uint32_t> m_moved;
    // Longest z extent of a volume in m_sorted: how far below a z a volume reaching it can start.
    float m_maxShortExtent = 0.0f;

    std::vector<uint32_t> m_dirty;
    // Overlapping pairs as sorted keys (lower proxy id in the high half).
    std::vector<uint64_t> m_pairs;
    std::vector<uint64_t> m_nextPairs;
    std::vector<uint64_t> m_current;
    std::vector<PendingEnter> m_events;

    uint32_t m_layerCollision[LayerMask::kLayerCount];
    bool m_allLayersCollide = true;
};

} // namespace engine
