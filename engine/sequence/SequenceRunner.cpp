/*
 * Ties a root sequence to its owner and counts nested resumes, so the owner is asked to release
 * the runner only after the outermost one returns.
 */
#include "engine/sequence/SequenceRunner.h"

#include "engine/core/Behaviour.h"

namespace engine {

SequenceRunner::SequenceRunner(Behaviour& owner, Sequence root, uint64_t id)
    : m_owner(owner), m_root(std::move(root)), m_id(id) {
    m_root.handle().promise().runner = this;
}

void SequenceRunner::Resume(std::coroutine_handle<> leaf) {
    ++m_executing;
    leaf.resume();
    --m_executing;
    // Must stay the last step: the owner may drop this runner in the call, so no member is touched
    // after it.
    if (m_executing == 0 && (m_finished || m_stopRequested))
        m_owner.ReleaseRunner(this);
}

} // namespace engine
