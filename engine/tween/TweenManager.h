// Owns every tween and advances the root ones once per frame, in the tween phase (after Update and the
// sequences, before LateUpdate; see Runtime.h). Each root tween moves by the frame's scaled delta time,
// or by the unscaled one when it is set to unscaled time.
//
// Tweens live in a pool of slots; handles (Tween, TweenSequence) name a slot and a serial number, so a
// handle to a tween that has ended simply reads as inactive. A tween created before the tween phase of
// a frame advances in that frame; one created during the phase (from a tween callback) or later waits
// for the next frame. Killed tweens are freed at the end of the next Update. Steady-state frames do not
// allocate.
//
// Game code creates tweens through the Tweens facade (Tweens.h); this class is its back end.
#pragma once

#include "engine/core/Random.h"
#include "engine/tween/TweenCore.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Object;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Called by the Runtime once per frame.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Kills every tween (nested ones included) bound to `target`; with `complete` they jump to their end
    // first. Returns how many were killed.
    int KillTarget(const Object& target, bool complete = false);
    // Kills every tween with that id (see Tween::SetId). Returns how many were killed.
    int KillById(int64_t id, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    void KillAll(bool complete = false);

    // Live root tweens and sequences (nested tweens are counted with their sequence).
    size_t activeCount() const;

    // Shakes draw from this generator; a fresh manager always starts from the same seed.
    Random& random() { return m_random; }
    void SetRandomSeed(uint64_t seed) { m_random.Seed(seed); }

    // --- used by the handles and the facade ---
    struct Ref {
        uint32_t slot = 0;
        uint64_t serial = 0;
    };
    // Takes ownership and queues the tween to play. The core must not have been added before.
    Ref Add(std::unique_ptr<TweenCore> core);
    // The tween a handle names, or null once it has been freed.
    TweenCore* Find(Ref ref) const;
    // Puts a root tween that has not started under `sequence`. Logs and refuses otherwise.
    bool Nest(TweenCore& sequence, TweenCore& child);

    // The manager of the current runtime, or null when there is none.
    static TweenManager* Current();

private:
    struct Slot {
        uint64_t serial = 0;
        std::unique_ptr<TweenCore> core;
    };
    void Free(uint32_t slot);
    void Compact();
    template <typename Match>
    int KillMatching(Match&& match, bool complete);

    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_freeSlots;
    // Root tweens in the order they were added; nested and freed entries drop out when compacted.
    std::vector<uint32_t> m_running;
    Random m_random;
};

} // namespace engine
