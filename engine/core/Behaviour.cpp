/*
 * Ties a behaviour's sequences to its life: each started sequence gets a SequenceRunner owned by
 * m_runners. Starting resumes the runner at once; stopping flags it and releases it, unless it is
 * executing at that moment. Going dormant stops them all before the behaviour is unregistered from
 * the Runtime. Releasing a runner can run code that changes m_runners, so a loop over that vector
 * must not go on after a release.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/sequence/SequenceRunner.h"

#include <algorithm>

namespace engine {

namespace {
// Shared by all behaviours, so a handle from one matches no runner in another.
uint64_t g_nextSequenceId = 1;
}

Behaviour::~Behaviour() {
    if (Runtime::HasCurrent())
        Runtime::Current().UnregisterBehaviour(this);
    // Cleared here, while the other members still exist, since destroying coroutines may run code
    // that uses them.
    m_runners.clear();
}

void Behaviour::SetUpdatePaused(bool paused) {
    if (paused == m_updatePaused)
        return;
    if (Runtime::HasCurrent())
        Runtime::Current().SetUpdatePaused(this, paused);
    else
        m_updatePaused = paused;
}

void Behaviour::OnBecameLive() {
    Runtime::Current().RegisterBehaviour(this);
}

void Behaviour::OnBecameDormant() {
    StopAllSequences();
    Runtime::Current().UnregisterBehaviour(this);
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    if (!sequence.IsValid())
        return {};
    if (!isActiveAndEnabled()) {
        Log::Warning("Sequence couldn't be started because the game object '{}' is inactive",
                     gameObject().name());
        return {};
    }
    uint64_t id = g_nextSequenceId++;
    // Taken before the sequence is moved into the runner. The runner is stored before Resume so
    // that ReleaseRunner can find it if it finishes at once.
    Sequence::Handle root = sequence.handle();
    m_runners.push_back(std::make_unique<SequenceRunner>(*this, std::move(sequence), id));
    // Runs now up to its first wait; may finish (and release itself) right here.
    m_runners.back()->Resume(root);
    return {id};
}

void Behaviour::ReleaseRunner(SequenceRunner* runner) {
    auto it =
        std::find_if(m_runners.begin(), m_runners.end(), [&](const auto& r) { return r.get() == runner; });
    if (it == m_runners.end())
        return;
    // Move it out first: destroying the coroutines may run code that touches m_runners.
    std::unique_ptr<SequenceRunner> owned = std::move(*it);
    m_runners.erase(it);
    owned.reset();
}

void Behaviour::StopSequence(SequenceHandle handle) {
    for (auto& runner : m_runners) {
        if (runner && runner->id() == handle.id) {
            runner->RequestStop();
            // A sequence can stop itself from its own body; destroying a coroutine that is running
            // is undefined, so an executing runner is only flagged.
            if (!runner->executing())
                ReleaseRunner(runner.get());
            return;
        }
    }
}

void Behaviour::StopAllSequences() {
    std::vector<SequenceRunner*> targets;
    targets.reserve(m_runners.size());
    for (auto& runner : m_runners)
        targets.push_back(runner.get());
    for (SequenceRunner* runner : targets) {
        // Compares addresses without dereferencing, as an earlier release may have destroyed this
        // runner.
        bool stillOwned =
            std::any_of(m_runners.begin(), m_runners.end(), [&](const auto& r) { return r.get() == runner; });
        if (!stillOwned)
            continue;
        runner->RequestStop();
        if (!runner->executing())
            ReleaseRunner(runner);
    }
}

bool Behaviour::IsSequenceRunning(SequenceHandle handle) const {
    for (const auto& runner : m_runners)
        if (runner->id() == handle.id && !runner->stopRequested() && !runner->finished())
            return true;
    return false;
}

size_t Behaviour::runningSequenceCount() const {
    size_t n = 0;
    // A stopped runner may still be held while it executes, so m_runners.size() could be too high.
    for (const auto& runner : m_runners)
        if (!runner->stopRequested() && !runner->finished())
            ++n;
    return n;
}

} // namespace engine
