// The root of one started sequence: who owns it and whether it is running right now. Stopping a runner
// whose coroutine is on the call stack is deferred until that coroutine suspends.
#pragma once

#include "engine/sequence/Sequence.h"

#include <cstdint>

namespace engine {

class Behaviour;

class SequenceRunner {
public:
    SequenceRunner(Behaviour& owner, Sequence root, uint64_t id);

    uint64_t id() const { return m_id; }
    Behaviour& owner() const { return m_owner; }
    bool stopRequested() const { return m_stopRequested; }
    bool finished() const { return m_finished; }
    bool executing() const { return m_executing > 0; }

    // Resumes `leaf` (this runner's root or one of the sequences it awaits), then releases the runner
    // from its owner if it ended or was stopped meanwhile.
    void Resume(std::coroutine_handle<> leaf);
    void RequestStop() { m_stopRequested = true; }
    void MarkFinished() { m_finished = true; }

private:
    Behaviour& m_owner;
    Sequence m_root;
    uint64_t m_id;
    int m_executing = 0;
    bool m_stopRequested = false;
    bool m_finished = false;
};

} // namespace engine
