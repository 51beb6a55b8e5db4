/*
 * Keeps a cached world volume per registered collider and answers ray casts, overlap queries and
 * trigger detection from it. Step and the queries that search volumes first call SyncTransforms,
 * which refreshes moved volumes and restores the broad phase: a list sorted by lowest z, plus a
 * plain list for long volumes. The walks narrow that down to candidates, and the exact shape tests
 * decide. Volumes refreshed by queries stay in m_dirty until the next Step, which retests them
 * against their neighbours and sends enter events for pairs it did not know.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// Volumes longer than this along z (a floor, a side wall) stay out of the sorted list: one of them would
// widen every query window to its length.
constexpr float kLongExtent = 64.0f;

// Above this many moved volumes (a level being built, a whole section moving) a full sort beats putting
// each one back in place.
size_t PlaceBackLimit(size_t entries) {
    // With 800 entries the limit is 16 + 100 = 116 moved volumes.
    return 16 + entries / 8;
}

// Cached bounds are widened a little so that rounding never makes the broad phase stricter than the
// exact shape tests; the relative part covers coordinates far along the track.
Bounds Widened(const Bounds& b) {
    // At a coordinate of 10000 the slack is about 0.1; at 0 it is 0.00001, so bounds at the origin
    // still get some.
    auto slack = [](const Vector3& v) { return glm::abs(v) * 1e-5f + Vector3(1e-5f); };
    return {b.min - slack(b.min), b.max + slack(b.max)};
}

// The smaller id goes in the high half, so (7, 3) and (3, 7) give the same key, and sorting keys
// orders pairs by smaller id, then larger.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b)
        std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

uint32_t PairFirst(uint64_t key) {
    return static_cast<uint32_t>(key >> 32);
}
uint32_t PairSecond(uint64_t key) {
    return static_cast<uint32_t>(key & 0xFFFFFFFFu);
}

// Slab test of a ray against bounds over [0, limit].
bool RayMayHit(const Vector3& origin, const Vector3& direction, float limit, const Bounds& b) {
    // [enter, exit] is the stretch of the ray inside all slabs seen so far. Starting at 0 drops
    // boxes behind the origin, and starting at limit drops those out of reach: a slab met from 5
    // to 7 with limit 4 leaves enter 5 > exit 4, a miss.
    float enter = 0.0f;
    float exit = limit;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its planes, and dividing by zero could give
        // NaN, so the origin alone decides.
        if (direction[i] == 0.0f) {
            if (origin[i] < b.min[i] || origin[i] > b.max[i])
                return false;
            continue;
        }
        float t1 = (b.min[i] - origin[i]) / direction[i];
        float t2 = (b.max[i] - origin[i]) / direction[i];
        // A negative direction meets the max plane first; the swap keeps t1 as the entry.
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit)
            return false;
    }
    return true;
}

// Compares exactly, without a tolerance, so slow movement is not swallowed step by step.
bool SameVolume(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && a.center == b.center && a.radius == b.radius &&
           a.halfExtents == b.halfExtents && a.axes[0] == b.axes[0] && a.axes[1] == b.axes[1] &&
           a.axes[2] == b.axes[2];
}

// Ties on min.z are broken by id, which leaves just one valid order however the list was sorted.
bool SortedBefore(const Bounds& a, uint32_t aId, const Bounds& b, uint32_t bId) {
    return a.min.z < b.min.z || (a.min.z == b.min.z && aId < bId);
}

} // namespace

PhysicsWorld::PhysicsWorld() {
    std::fill(std::begin(m_layerCollision), std::end(m_layerCollision), LayerMask::kEverything);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders normally leave before the world (the runtime destroys its objects first); any still here
    // must not point at a dead world.
    for (Proxy& p : m_proxies)
        if (p.collider)
            p.collider->m_world = nullptr;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& collider) {
    // A second registration would take another slot and leave the first one pointing at the
    // collider with nothing to remove it.
    assert(!collider.m_world && "a collider is registered once");
    uint32_t id;
    if (!m_freeSlots.empty()) {
        id = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        id = static_cast<uint32_t>(m_proxies.size());
        m_proxies.emplace_back();
        m_watches.emplace_back();
    }
    Proxy& p = m_proxies[id];
    // The generation survives the reset and grows with each reuse, so an event recorded for the
    // slot's previous occupant no longer passes IsCurrent.
    const uint32_t generation = p.generation + 1;
    p = Proxy{};
    p.generation = generation;
    p.collider = &collider;
    p.owner = &collider.gameObject();
    // Marked stale, so the next SyncTransforms computes the volume and puts it in the broad phase;
    // no shape is read here.
    m_watches[id] = {&collider.transform(), 0, true};
    collider.m_world = this;
    collider.m_proxy = id;
    ++m_colliderCount;
}

// Works from cached data alone and must not call worldShape(): the Collider destructor can lead
// here, when the derived shape is already destroyed.
void PhysicsWorld::Unregister(Collider& collider) {
    const uint32_t id = collider.m_proxy;
    assert(collider.m_world == this && id < m_proxies.size() && m_proxies[id].collider == &collider &&
           "the collider belongs to this world");
    RemoveFromBroadPhase(id);
    // Forgetting the pairs keeps the slot's next occupant from inheriting contacts, which would
    // suppress its enter events. Erasing keeps the remaining keys in the order that Step's merge
    // relies on.
    std::erase_if(m_pairs, [id](uint64_t key) { return PairFirst(key) == id || PairSecond(key) == id; });
    Proxy& p = m_proxies[id];
    p.collider = nullptr;
    // Without a transform the free slot is skipped by SyncTransforms.
    m_watches[id] = Watch{};
    p.owner = nullptr;
    p.dirtyOrder = kNone;
    m_freeSlots.push_back(id);
    collider.m_world = nullptr;
    --m_colliderCount;
}

void PhysicsWorld::MarkShapeChanged(Collider& collider) {
    // Only sets a flag, so several changes before the next sync cost one recomputation.
    m_watches[collider.m_proxy].stale = true;
}

void PhysicsWorld::RemoveFromBroadPhase(uint32_t id) {
    Proxy& p = m_proxies[id];
    // A collider that leaves before its first sync was never placed in either list.
    if (p.slot == kNone)
        return;
    if (p.isLong) {
        // The order of long volumes carries no meaning, so the last one fills the gap and only its
        // slot needs correcting.
        const uint32_t moved = m_long.back();
        m_long[p.slot] = moved;
        m_proxies[moved].slot = p.slot;
        m_long.pop_back();
    } else {
        // The entry is blanked rather than erased, because erasing would shift later entries and
        // make their proxies' slots wrong. CompactSorted drops it at the next sync.
        m_sorted[p.slot].proxy = kNone;
        ++m_removedEntries;
    }
    p.slot = kNone;
}

// ---------------------------------------------------------------- cache upkeep

void PhysicsWorld::SyncTransforms() {
    // Colliders whose transform version is unchanged cost only a comparison here.
    for (uint32_t id = 0; id < m_watches.size(); ++id) {
        const Watch& w = m_watches[id];
        if (w.transform && (w.stale || w.transform->version() != w.version))
            UpdateProxy(id);
    }
    // Compaction must come before sorting: SortEntries looks up the proxy of entries it moves, and
    // a blanked entry has none.
    if (m_removedEntries > 0)
        CompactSorted();
    if (!m_moved.empty())
        SortEntries();
}

void PhysicsWorld::UpdateProxy(uint32_t id) {
    Proxy& p = m_proxies[id];
    Watch& w = m_watches[id];
    // Read before the flag is cleared. A forced update skips the volume comparison below, since
    // the trigger flag or the layer rules may have changed while the shape stayed the same.
    const bool forced = w.stale || p.slot == kNone;
    w.version = w.transform->version();
    w.stale = false;
    const WorldShape shape = p.collider->worldShape();
    // A transform that changed without moving the volume (a sphere spinning in place) changes nothing.
    if (!forced && SameVolume(shape, p.shape))
        return;
    p.shape = shape;
    p.bounds = Widened(p.shape.bounds());
    p.isTrigger = p.collider->isTrigger();

    // Written so that a NaN extent counts as long and never reaches the sort.
    const float extent = p.bounds.max.z - p.bounds.min.z;
    const bool isLong = !(extent <= kLongExtent);
    // A volume that grew or shrank past the length limit leaves its old list here and is added to
    // the other one just below.
    if (p.slot != kNone && isLong != p.isLong)
        RemoveFromBroadPhase(id);
    if (p.slot == kNone) {
        p.isLong = isLong;
        if (isLong) {
            p.slot = static_cast<uint32_t>(m_long.size());
            m_long.push_back(id);
        } else {
            // Appended at the end, out of order, until SortEntries moves it. The id goes into
            // m_moved below for that purpose.
            p.slot = static_cast<uint32_t>(m_sorted.size());
            m_sorted.push_back({p.bounds, id});
        }
    } else if (!isLong) {
        // The sorted list holds its own copy of the bounds so that walks need not visit the
        // proxies; both copies must change together. Long volumes are read from the proxy and need
        // no copy.
        m_sorted[p.slot].bounds = p.bounds;
    }
    if (!isLong) {
        m_maxShortExtent = std::max(m_maxShortExtent, extent);
        m_moved.push_back(id);
    }
    // dirtyOrder is the proxy's index in m_dirty. It stays set across syncs made by queries, so a
    // collider is listed once per step however often it moves.
    if (p.dirtyOrder == kNone) {
        p.dirtyOrder = static_cast<uint32_t>(m_dirty.size());
        m_dirty.push_back(id);
    }
}

void PhysicsWorld::CompactSorted() {
    std::erase_if(m_sorted, [](const SortedEntry& e) { return e.proxy == kNone; });
    m_removedEntries = 0;
    // The longest volume may have gone; measure again (the running value only grows).
    m_maxShortExtent = 0.0f;
    for (uint32_t i = 0; i < m_sorted.size(); ++i) {
        // Entries behind a dropped one have shifted, so the slots are rewritten before SortEntries
        // reads them.
        m_proxies[m_sorted[i].proxy].slot = i;
        m_maxShortExtent = std::max(m_maxShortExtent, m_sorted[i].bounds.max.z - m_sorted[i].bounds.min.z);
    }
}

// Looking at both neighbours is enough: unmoved entries keep their relative order, so a break in
// the order has a moved entry on at least one side.
bool PhysicsWorld::OutOfOrderAt(size_t slot) const {
    const SortedEntry& e = m_sorted[slot];
    if (slot > 0 && SortedBefore(e.bounds, e.proxy, m_sorted[slot - 1].bounds, m_sorted[slot - 1].proxy))
        return true;
    return slot + 1 < m_sorted.size() &&
           SortedBefore(m_sorted[slot + 1].bounds, m_sorted[slot + 1].proxy, e.bounds, e.proxy);
}

void PhysicsWorld::SortEntries() {
    // Compaction ran first, so every entry names a live proxy.
    auto place = [this](size_t slot) { m_proxies[m_sorted[slot].proxy].slot = static_cast<uint32_t>(slot); };
    if (m_moved.size() > PlaceBackLimit(m_sorted.size())) {
        // Slots are not kept up during the sort; the loop after it rewrites them all.
        std::sort(m_sorted.begin(), m_sorted.end(), [](const SortedEntry& a, const SortedEntry& b) {
            return SortedBefore(a.bounds, a.proxy, b.bounds, b.proxy);
        });
        for (size_t i = 0; i < m_sorted.size(); ++i)
            place(i);
        m_moved.clear();
        return;
    }
    // Few volumes moved, and not far: slide each one back into place among its neighbours. The others
    // keep their order, so the list is sorted unless two moved volumes crossed each other.
    for (uint32_t id : m_moved) {
        const Proxy& p = m_proxies[id];
        if (!p.collider || p.isLong || p.slot == kNone)
            continue;
        size_t slot = p.slot;
        // Slides towards the front while the entry belongs before its neighbour. Each swap moves
        // two entries, so both slots are updated.
        while (slot > 0 &&
               SortedBefore(m_sorted[slot].bounds, id, m_sorted[slot - 1].bounds, m_sorted[slot - 1].proxy)) {
            std::swap(m_sorted[slot], m_sorted[slot - 1]);
            place(slot);
            place(--slot);
        }
        // The other direction: with lowest z values 1, 2, 3, if the 2 becomes 5, one swap gives 1,
        // 3, 5.
        while (slot + 1 < m_sorted.size() &&
               SortedBefore(m_sorted[slot + 1].bounds, m_sorted[slot + 1].proxy, m_sorted[slot].bounds, id)) {
            std::swap(m_sorted[slot], m_sorted[slot + 1]);
            place(slot);
            place(++slot);
        }
    }
    // A slide can stop against a moved entry that is not yet in place. If 1, 2, 3 becomes 10, 12,
    // 3 and the 10 goes first, it stays put, then the 12 passes the 3, leaving 10, 3, 12.
    bool crossed = false;
    for (uint32_t id : m_moved) {
        const Proxy& p = m_proxies[id];
        if (p.collider && !p.isLong && p.slot != kNone && OutOfOrderAt(p.slot)) {
            crossed = true;
            break;
        }
    }
    m_moved.clear();
    if (!crossed)
        return;
    // Insertion sort over the whole list. It repairs what the slides left, and on a nearly sorted
    // list few entries have to shift.
    for (size_t i = 1; i < m_sorted.size(); ++i) {
        const SortedEntry moving = m_sorted[i];
        size_t j = i;
        while (j > 0 &&
               SortedBefore(moving.bounds, moving.proxy, m_sorted[j - 1].bounds, m_sorted[j - 1].proxy)) {
            m_sorted[j] = m_sorted[j - 1];
            place(j);
            --j;
        }
        m_sorted[j] = moving;
        place(j);
    }
}

// Binary search, valid only while m_sorted is in order, so callers sync first.
size_t PhysicsWorld::FirstSortedAtOrAbove(float minZ) const {
    auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), minZ,
                               [](const SortedEntry& e, float z) { return e.bounds.min.z < z; });
    return static_cast<size_t>(it - m_sorted.begin());
}

// ---------------------------------------------------------------- broad phase walks

template <typename Visit>
void PhysicsWorld::ForEachNear(const Bounds& bounds, Visit&& visit) const {
    // Long volumes are not sorted, so each one is tested.
    for (uint32_t id : m_long)
        if (m_proxies[id].bounds.Intersects(bounds))
            visit(id);
    // A short volume reaches at most m_maxShortExtent above its lowest z, so anything starting
    // lower cannot touch the bounds. For bounds from z 10 to 12 and a longest extent of 4, the
    // walk covers entries starting from 6 to 12.
    for (size_t i = FirstSortedAtOrAbove(bounds.min.z - m_maxShortExtent); i < m_sorted.size(); ++i) {
        const SortedEntry& e = m_sorted[i];
        if (e.bounds.min.z > bounds.max.z)
            break;
        if (e.proxy != kNone && e.bounds.Intersects(bounds))
            visit(e.proxy);
    }
}

// Visits the colliders whose bounds the ray may enter within limit(), which the visitor may shrink as it
// finds hits; along z the walk starts at the origin and stops once nothing further can be nearer.
template <typename Limit, typename Visit>
void PhysicsWorld::ForEachAlongRay(const Vector3& origin, const Vector3& direction, Limit&& limit,
                                   Visit&& visit) const {
    // Testing these first lets a hit on a long volume shrink the limit before the sorted walk
    // begins.
    for (uint32_t id : m_long)
        if (RayMayHit(origin, direction, limit(), m_proxies[id].bounds))
            visit(id);
    auto tryEntry = [&](const SortedEntry& e) {
        if (e.proxy != kNone && RayMayHit(origin, direction, limit(), e.bounds))
            visit(e.proxy);
    };
    if (direction.z > 0.0f) {
        // Starts early enough to catch volumes that begin behind the origin but reach it. limit()
        // is read again at each entry, so a hit found on the way ends the walk sooner.
        for (size_t i = FirstSortedAtOrAbove(origin.z - m_maxShortExtent); i < m_sorted.size(); ++i) {
            if (m_sorted[i].bounds.min.z > origin.z + limit() * direction.z)
                break;
            tryEntry(m_sorted[i]);
        }
    } else if (direction.z < 0.0f) {
        // Heading down, the walk begins at the last volume that starts at or below the origin and
        // goes backwards; volumes that start higher lie wholly behind the ray.
        auto end = std::upper_bound(m_sorted.begin(), m_sorted.end(), origin.z,
                                    [](float z, const SortedEntry& e) { return z < e.bounds.min.z; });
        for (size_t i = static_cast<size_t>(end - m_sorted.begin()); i-- > 0;) {
            // The list is ordered by lowest z, not highest, so the longest extent is added before
            // stopping. From z 10 with direction.z -0.5 and limit 20 the ray ends at z 0; with a
            // longest extent of 4, entries starting below -4 end the walk.
            if (m_sorted[i].bounds.min.z + m_maxShortExtent < origin.z + limit() * direction.z)
                break;
            tryEntry(m_sorted[i]);
        }
    } else {
        // The ray stays at one z, so only volumes that span origin.z can be hit.
        for (size_t i = FirstSortedAtOrAbove(origin.z - m_maxShortExtent); i < m_sorted.size(); ++i) {
            if (m_sorted[i].bounds.min.z > origin.z)
                break;
            tryEntry(m_sorted[i]);
        }
    }
}

template <typename Visit>
void PhysicsWorld::ForEachOverlapping(const WorldShape& shape, uint32_t layerMask, bool hitTriggers,
                                      Visit&& visit) {
    SyncTransforms();
    // The query's bounds are widened like the cached ones, so the broad phase only discards what
    // the exact test below would not accept through rounding. Visitors must not add or remove
    // colliders, since the lists are being walked.
    ForEachNear(Widened(shape.bounds()), [&](uint32_t id) {
        const Proxy& p = m_proxies[id];
        if (Accepts(p, layerMask, hitTriggers) && shape.Overlaps(p.shape))
            visit(id);
    });
}

// ---------------------------------------------------------------- filters

bool PhysicsWorld::IsCurrent(uint32_t id, uint32_t generation) const {
    // The generation check catches a slot that was freed and taken again by another collider.
    return id < m_proxies.size() && m_proxies[id].collider && m_proxies[id].generation == generation;
}

bool PhysicsWorld::CanTrigger(const Proxy& a, const Proxy& b) const {
    if (!a.isTrigger && !b.isTrigger)
        return false;
    // Colliders on the same game object do not trigger each other.
    if (a.owner == b.owner)
        return false;
    if (!m_allLayersCollide) {
        const int layerB = b.owner->layer();
        // One row is enough, because IgnoreLayerCollision writes both directions.
        if ((m_layerCollision[a.owner->layer()] & (1u << layerB)) == 0)
            return false;
    }
    return true;
}

bool PhysicsWorld::Accepts(const Proxy& p, uint32_t layerMask, bool hitTriggers) const {
    // The layer is read from the owner at each query, not cached, so a layer change counts at
    // once.
    return (hitTriggers || !p.isTrigger) && (layerMask & (1u << p.owner->layer())) != 0;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    assert(layerA >= 0 && layerA < LayerMask::kLayerCount && layerB >= 0 && layerB < LayerMask::kLayerCount &&
           "layers are 0..31");
    // Repeats the assert's condition for builds that define NDEBUG, where it would not stop a bad
    // index or shift.
    if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount)
        return;
    if (ignore) {
        m_layerCollision[layerA] &= ~(1u << layerB);
        m_layerCollision[layerB] &= ~(1u << layerA);
    } else {
        m_layerCollision[layerA] |= 1u << layerB;
        m_layerCollision[layerB] |= 1u << layerA;
    }
    // While no pair is ignored, this flag lets CanTrigger skip the layer lookup.
    m_allLayersCollide = std::all_of(std::begin(m_layerCollision), std::end(m_layerCollision),
                                     [](uint32_t bits) { return bits == LayerMask::kEverything; });
    // Every pair is judged again at the next step.
    for (Watch& w : m_watches)
        w.stale = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount)
        return false;
    return (m_layerCollision[layerA] & (1u << layerB)) == 0;
}

// ---------------------------------------------------------------- triggers

void PhysicsWorld::Step() {
    SyncTransforms();

    // Pairs that overlap now and involve a changed collider. A pair of two changed colliders is tested
    // by the one that changed first.
    m_current.clear();
    for (uint32_t order = 0; order < m_dirty.size(); ++order) {
        // An id can be left over from a collider that was removed, or whose slot was taken again
        // and listed anew. Only the entry matching dirtyOrder counts.
        const uint32_t id = m_dirty[order];
        const Proxy& d = m_proxies[id];
        if (!d.collider || d.dirtyOrder != order)
            continue;
        ForEachNear(d.bounds, [&](uint32_t otherId) {
            if (otherId == id)
                return;
            const Proxy& other = m_proxies[otherId];
            // That neighbour comes earlier in m_dirty and has already tested this pair.
            if (other.dirtyOrder < order)
                return;
            if (CanTrigger(d, other) && d.shape.Overlaps(other.shape))
                m_current.push_back(PairKey(id, otherId));
        });
    }
    // The merge below walks two lists of ascending keys, so the found pairs must be sorted like
    // m_pairs.
    std::sort(m_current.begin(), m_current.end());
    m_current.erase(std::unique(m_current.begin(), m_current.end()), m_current.end());

    // Merge with the known pairs: known pairs of unchanged colliders stand; pairs of changed ones stand
    // only if found again; found pairs that were not known are new contacts.
    auto changed = [this](uint64_t key) {
        return m_proxies[PairFirst(key)].dirtyOrder != kNone ||
               m_proxies[PairSecond(key)].dirtyOrder != kNone;
    };
    m_nextPairs.clear();
    m_events.clear();
    size_t known = 0;
    size_t found = 0;
    // With known pairs 1-2 and 3-5 and found pairs 1-4 and 3-5, 1-2 stays only if neither collider
    // changed, 1-4 is added with an event, and 3-5 stays without one. A pair dropped here sends a
    // new event if it overlaps again later.
    while (known < m_pairs.size() || found < m_current.size()) {
        if (found == m_current.size() || (known < m_pairs.size() && m_pairs[known] < m_current[found])) {
            if (!changed(m_pairs[known]))
                m_nextPairs.push_back(m_pairs[known]);
            ++known;
        } else if (known == m_pairs.size() || m_current[found] < m_pairs[known]) {
            const uint64_t key = m_current[found++];
            m_nextPairs.push_back(key);
            const uint32_t a = PairFirst(key);
            const uint32_t b = PairSecond(key);
            // Generations are stored with the ids, because callbacks can free and reuse slots
            // before this event is delivered.
            m_events.push_back({a, b, m_proxies[a].generation, m_proxies[b].generation});
        } else {
            m_nextPairs.push_back(m_current[found]);
            ++known;
            ++found;
        }
    }
    m_pairs.swap(m_nextPairs);
    // Cleared only after the merge, which reads dirtyOrder to tell changed pairs apart. Whatever
    // the callbacks below move is listed afresh for the next step.
    for (uint32_t id : m_dirty)
        m_proxies[id].dirtyOrder = kNone;
    m_dirty.clear();

    // Deliver. Callbacks may change anything, so proxies are looked up afresh before each delivery.
    std::vector<PendingEnter> events;
    // Moved into a local so that a callback which runs Step again fills m_events without
    // disturbing this loop.
    events.swap(m_events);
    for (const PendingEnter& e : events) {
        if (!IsCurrent(e.a, e.generationA) || !IsCurrent(e.b, e.generationB))
            continue;
        m_proxies[e.a].collider->gameObject().SendTriggerEnter(*m_proxies[e.b].collider);
        // The first callback may have removed either collider, so both are checked again before
        // the second side is told.
        if (!IsCurrent(e.a, e.generationA) || !IsCurrent(e.b, e.generationB))
            continue;
        m_proxies[e.b].collider->gameObject().SendTriggerEnter(*m_proxies[e.a].collider);
    }
    // Hand the buffer back for the next step unless a nested step took its place.
    events.clear();
    if (m_events.empty())
        m_events.swap(events);
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask, bool hitTriggers) {
    const float length = glm::length(direction);
    // Also refuses NaN and infinite lengths, which could not be scaled to a unit vector.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        Log::Warning("Physics.Raycast: the direction ({}, {}, {}) has no usable length", direction.x,
                     direction.y, direction.z);
        return false;
    }
    // Refuses negative and NaN distances; zero and infinity are accepted.
    if (!(maxDistance >= 0.0f))
        return false;
    SyncTransforms();
    const Vector3 unit = direction / length;
    // Serves as the walk's limit as well, so it starts at the full range and shrinks with each
    // nearer hit.
    float best = maxDistance;
    uint32_t bestId = kNone;
    Vector3 bestNormal(0.0f);
    ForEachAlongRay(
        origin, unit, [&] { return best; },
        [&](uint32_t id) {
            const Proxy& p = m_proxies[id];
            if (!Accepts(p, layerMask, hitTriggers))
                return;
            float distance = 0.0f;
            Vector3 normal(0.0f);
            if (!p.shape.Raycast(origin, unit, best, distance, normal))
                return;
            // Equal distances go to the earlier collider, so the answer does not depend on walk order.
            if (bestId == kNone || distance < best || (distance == best && id < bestId)) {
                // The shorter range also applies to the shape tests that follow.
                best = distance;
                bestId = id;
                bestNormal = normal;
            }
        });
    if (bestId == kNone)
        return false;
    hit.point = origin + unit * best;
    hit.normal = bestNormal;
    hit.distance = best;
    hit.collider = m_proxies[bestId].collider;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, uint32_t layerMask, bool hitTriggers) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !std::isfinite(length)) {
        Log::Warning("Physics.RaycastAll: the direction ({}, {}, {}) has no usable length", direction.x,
                     direction.y, direction.z);
        return hits;
    }
    if (!(maxDistance >= 0.0f))
        return hits;
    SyncTransforms();
    const Vector3 unit = direction / length;
    std::vector<uint32_t> ids;
    // The limit stays fixed here, because a near hit must not hide those behind it.
    ForEachAlongRay(
        origin, unit, [&] { return maxDistance; },
        [&](uint32_t id) {
            const Proxy& p = m_proxies[id];
            RaycastHit h;
            if (!Accepts(p, layerMask, hitTriggers) ||
                !p.shape.Raycast(origin, unit, maxDistance, h.distance, h.normal))
                return;
            h.point = origin + unit * h.distance;
            h.collider = p.collider;
            hits.push_back(h);
            ids.push_back(id);
        });
    // Sorts indices rather than hits, since ids is a parallel list that is needed to break ties
    // between equal distances.
    std::vector<size_t> order(hits.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return hits[a].distance < hits[b].distance ||
               (hits[a].distance == hits[b].distance && ids[a] < ids[b]);
    });
    std::vector<RaycastHit> sorted;
    sorted.reserve(hits.size());
    for (size_t i : order)
        sorted.push_back(hits[i]);
    return sorted;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   bool hitTriggers) {
    // Results come in walk order: long volumes first, then the others by lowest z.
    std::vector<Collider*> out;
    ForEachOverlapping(WorldShape::Sphere(center, radius), layerMask, hitTriggers,
                       [&](uint32_t id) { out.push_back(m_proxies[id].collider); });
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, uint32_t layerMask,
                                                bool hitTriggers) {
    std::vector<Collider*> out;
    ForEachOverlapping(WorldShape::Box(center, rotation, halfExtents), layerMask, hitTriggers,
                       [&](uint32_t id) { out.push_back(m_proxies[id].collider); });
    return out;
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers) {
    // The walk has no early exit; further overlaps just set the flag again.
    bool any = false;
    ForEachOverlapping(WorldShape::Sphere(center, radius), layerMask, hitTriggers,
                       [&](uint32_t) { any = true; });
    return any;
}

bool PhysicsWorld::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                            uint32_t layerMask, bool hitTriggers) {
    bool any = false;
    ForEachOverlapping(WorldShape::Box(center, rotation, halfExtents), layerMask, hitTriggers,
                       [&](uint32_t) { any = true; });
    return any;
}

} // namespace engine
