/*
 * Tweens are kept in a pool of slots, and m_running lists in order the slots Update has to visit.
 * Add fills a slot, Update advances the live root tweens, and Compact then tidies the list and
 * frees what was killed. Killing only marks a tween: its core stays in place until Compact, so
 * pointers held during callbacks remain valid. Nested tweens leave the running list but keep their
 * slot until their sequence is freed.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/SequenceTweenCore.h"

#include <cassert>

namespace engine {

namespace {

// Serials are unique across managers, so a handle kept from an earlier runtime never names a tween of
// a later one.
uint64_t g_nextSerial = 1;

constexpr uint64_t kShakeSeed = 0x7EE4u;
constexpr size_t kInitialCapacity = 1024;

} // namespace

TweenManager::TweenManager() : m_random(kShakeSeed) {
    m_slots.reserve(kInitialCapacity);
    m_freeSlots.reserve(kInitialCapacity);
    m_running.reserve(kInitialCapacity);
}

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
    return Runtime::HasCurrent() ? &Runtime::Current().tweens() : nullptr;
}

// Reuses the slot freed last before growing the pool. If slot 2 is reused, the new tween gets a
// fresh serial, so an old handle to slot 2 no longer matches.
TweenManager::Ref TweenManager::Add(std::unique_ptr<TweenCore> core) {
    assert(core && "adding a null tween");
    uint32_t slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
        // Room to free every slot later, so ending tweens inside Update never grows the free list.
        if (m_freeSlots.capacity() < m_slots.capacity())
            m_freeSlots.reserve(m_slots.capacity());
    }
    Slot& entry = m_slots[slot];
    entry.serial = g_nextSerial++;
    entry.core = std::move(core);
    // Free needs this to get from a sequence's child pointer back to its slot.
    entry.core->SetSlot(slot);
    m_running.push_back(slot);
    return {slot, entry.serial};
}

TweenCore* TweenManager::Find(Ref ref) const {
    // Serial 0 marks both a default Ref and a freed slot.
    if (ref.serial == 0 || ref.slot >= m_slots.size())
        return nullptr;
    const Slot& entry = m_slots[ref.slot];
    return entry.serial == ref.serial ? entry.core.get() : nullptr;
}

// On success the caller must place the child in the sequence: Compact drops nested tweens without
// freeing them, so only the sequence's item list leads Free to it.
bool TweenManager::Nest(TweenCore& sequence, TweenCore& child) {
    if (&sequence == &child) {
        Log::Warning("Tween sequence: a sequence cannot contain itself");
        return false;
    }
    if (child.nested()) {
        Log::Warning("Tween sequence: the tween is already in a sequence");
        return false;
    }
    if (child.started() || child.killed()) {
        Log::Warning("Tween sequence: only a tween that has not started can be added");
        return false;
    }
    if (child.settings.loops < 0)
        Log::Warning("Tween sequence: an endless tween plays one loop inside a sequence");
    child.MarkNested();
    return true;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens added during this pass (from callbacks) sit past `count` and wait for the next frame.
    const size_t count = m_running.size();
    for (size_t i = 0; i < count; ++i) {
        // Looked up again on each pass, since a callback may add a tween and reallocate either
        // vector; the core itself does not move.
        TweenCore* core = m_slots[m_running[i]].core.get();
        if (core && !core->nested() && !core->killed())
            core->Advance(core->settings.unscaled ? unscaledDeltaTime : deltaTime);
    }
    Compact();
}

void TweenManager::Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < m_running.size(); ++i) {
        uint32_t slot = m_running[i];
        TweenCore* core = m_slots[slot].core.get();
        // Tested before killed(): a killed child still belongs to its sequence, and freeing it
        // here would leave the sequence with a dangling pointer.
        if (!core || core->nested())
            continue;
        if (core->killed()) {
            Free(slot);
            continue;
        }
        // Filters in place and keeps the order: 4, 7, 9 with 7 killed becomes 4, 9.
        m_running[kept++] = slot;
    }
    m_running.resize(kept);
}

void TweenManager::Free(uint32_t slot) {
    // The local owner keeps the item list alive while the loop below frees the children, nested
    // sequences recursively.
    std::unique_ptr<TweenCore> core = std::move(m_slots[slot].core);
    m_slots[slot].serial = 0;
    m_freeSlots.push_back(slot);
    if (core && core->kind() == TweenCore::Kind::Sequence) {
        for (const SequenceTweenCore::Item& item : static_cast<SequenceTweenCore&>(*core).items()) {
            if (item.tween)
                Free(item.tween->slot());
        }
    }
}

template <typename Match>
int TweenManager::KillMatching(Match&& match, bool complete) {
    int killed = 0;
    // Index loop: completion callbacks may create tweens and grow the pool.
    for (size_t i = 0; i < m_slots.size(); ++i) {
        TweenCore* core = m_slots[i].core.get();
        if (!core || core->killed() || !match(*core))
            continue;
        // A nested tween is killed without being completed.
        if (complete && !core->nested())
            core->CompleteNow();
        core->Kill(false);
        ++killed;
    }
    return killed;
}

int TweenManager::KillTarget(const Object& target, bool complete) {
    // A new object may reuse a destroyed one's address, so equal pointers alone do not prove a
    // match.
    return KillMatching(
        [&](const TweenCore& core) { return core.targetKey() == &target && !core.TargetLost(); }, complete);
}

int TweenManager::KillById(int64_t id, bool complete) {
    // The flag lets every number, 0 included, serve as an id.
    return KillMatching(
        [&](const TweenCore& core) { return core.settings.hasIntId && core.settings.intId == id; }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    return KillMatching(
        [&](const TweenCore& core) {
            return !core.settings.stringId.empty() && core.settings.stringId == id;
        },
        complete);
}

void TweenManager::KillAll(bool complete) {
    KillMatching([](const TweenCore& core) { return !core.nested(); }, complete);
}

size_t TweenManager::activeCount() const {
    size_t live = 0;
    for (uint32_t slot : m_running) {
        const TweenCore* core = m_slots[slot].core.get();
        if (core && !core->nested() && !core->killed())
            ++live;
    }
    return live;
}

} // namespace engine
