// A component with per-frame callbacks and timed sequences.
//
// Sequences started with StartSequence run at once up to their first wait and stop (their coroutine
// frames destroyed, children included) when the behaviour is disabled, its object deactivated, or it is
// destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceRunner.h"

#include <memory>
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

protected:
    void OnBecameLive() override;
    void OnBecameDormant() override;

private:
    friend class Runtime;
    friend class SequenceRunner;
    void ReleaseRunner(SequenceRunner* runner);

    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    size_t m_updateSlot = kNoSlot;
    bool m_started = false;
    bool m_awaitingStart = false;
    std::vector<std::unique_ptr<SequenceRunner>> m_runners;
};

} // namespace engine
