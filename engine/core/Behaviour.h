// A component with per-frame callbacks and timed sequences.
//
// Sequences started with StartSequence run at once up to their first wait and stop (their coroutine
// frames destroyed, children included) when the behaviour is disabled, its object deactivated, or it is
// destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceRunner.h"

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

// Identifies one started sequence for StopSequence; stale ids are ignored.
struct SequenceHandle {
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    // Starts a sequence owned by this behaviour. An inactive behaviour cannot start one (logged).
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceHandle handle) const;
    size_t runningSequenceCount() const;

    bool started() const { return m_started; }
    // While paused the runtime passes over this behaviour's Update without visiting it; it keeps its place
    // in the update order. For a behaviour whose Update would do nothing until something wakes it.
    void SetUpdatePaused(bool paused);

    // The per-step callbacks, one bit each. The runtime walks one list per callback holding only the
    // behaviours whose class overrides it, so a frame does not visit every live behaviour three times.
    enum Callback : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllCallbacks = 7 };
    static constexpr size_t kCallbackCount = 3;
    // The callbacks T overrides, from its type: one it cannot name (private, ambiguous) counts as
    // overridden.
    template <typename T>
    static constexpr uint8_t CallbacksOf();

protected:
    void OnBecameLive() override;
    void OnBecameDormant() override;

private:
    friend class Runtime;
    friend class SequenceRunner;
    void ReleaseRunner(SequenceRunner* runner);

    template <typename T>
    friend void NoteBehaviourCallbacks(T& component);

    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    // Index in each callback list of the runtime (kNoSlot when not in it).
    std::array<size_t, kCallbackCount> m_slots{kNoSlot, kNoSlot, kNoSlot};
    // All of them unless AddComponent knew the type.
    uint8_t m_callbacks = kAllCallbacks;
    bool m_updatePaused = false;
    bool m_started = false;
    bool m_awaitingStart = false;
    std::vector<std::unique_ptr<SequenceRunner>> m_runners;
};

template <typename T>
constexpr uint8_t Behaviour::CallbacksOf() {
    using Inherited = void (Behaviour::*)();
    uint8_t callbacks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Inherited>; })
        callbacks |= kFixedUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Inherited>; })
        callbacks |= kUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Inherited>; })
        callbacks |= kLateUpdate;
    return callbacks;
}

template <typename T>
void NoteBehaviourCallbacks(T& component) {
    static_cast<Behaviour&>(component).m_callbacks = Behaviour::CallbacksOf<T>();
}

} // namespace engine
