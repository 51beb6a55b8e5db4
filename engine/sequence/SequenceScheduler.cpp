/*
 * Parks suspended coroutines in reusable slots and resumes those whose wait is over, with one
 * index list per frame phase. Register records when the wait began and queues its slot; the pass
 * for that phase either queues the index again or frees the slot and continues the coroutine.
 * Lists hold indices rather than pointers because the pool can grow and move its slots.
 */
#include "engine/sequence/SequenceScheduler.h"

#include "engine/core/Runtime.h"
#include "engine/sequence/SequenceRunner.h"

namespace engine {

SequenceScheduler::SequenceScheduler() {
    m_slots.reserve(256);
    m_frameList.reserve(256);
    m_processing.reserve(256);
}

int SequenceScheduler::Register(Sequence::Handle h, const Wait& wait) {
    int index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<int>(m_slots.size());
        m_slots.emplace_back();
    }
    const TimeState& time = Runtime::Current().time();
    Slot& slot = m_slots[static_cast<size_t>(index)];
    slot.handle = h;
    slot.kind = wait.kind;
    slot.seconds = wait.seconds;
    slot.condition = wait.condition;
    slot.live = true;
    switch (wait.kind) {
    case WaitKind::FixedStep:
        // A wait registered at step count 7 is ready once BeginFixedStep has raised the count to
        // 8.
        slot.stamp = m_fixedStepCount;
        m_fixedList.push_back(index);
        break;
    case WaitKind::EndOfFrame:
        slot.stamp = time.frameCount;
        m_endOfFrameList.push_back(index);
        break;
    default:
        slot.stamp = time.frameCount;
        // Each clock is later compared with its own start, so RealSeconds must not begin from the
        // scaled time.
        slot.start = wait.kind == WaitKind::RealSeconds ? time.realtimeSinceStartup : time.time;
        m_frameList.push_back(index);
        break;
    }
    ++m_liveCount;
    return index;
}

void SequenceScheduler::Free(int index) {
    Slot& slot = m_slots[static_cast<size_t>(index)];
    slot.live = false;
    slot.handle = {};
    // Drops the predicate now, so whatever it captured is not held until the slot is reused.
    slot.condition = nullptr;
    m_free.push_back(index);
    --m_liveCount;
}

void SequenceScheduler::Cancel(int index) {
    // Cancelling a slot that is already free does nothing; freeing it twice would put its index in
    // m_free twice and let two waits share it.
    if (index >= 0 && static_cast<size_t>(index) < m_slots.size() && m_slots[static_cast<size_t>(index)].live)
        Free(index);
}

bool SequenceScheduler::IsReady(const Slot& slot) const {
    const TimeState& time = Runtime::Current().time();
    switch (slot.kind) {
    case WaitKind::NextFrame:
        return time.frameCount > slot.stamp;
    case WaitKind::Seconds:
        // A wait of 0.5 begun in frame 10 at time 2.0 ends in the first frame after 10 whose time
        // is at least 2.5. The frame test makes even Seconds(0) wait for a later frame.
        return time.frameCount > slot.stamp && time.time - slot.start >= static_cast<double>(slot.seconds);
    case WaitKind::RealSeconds:
        return time.frameCount > slot.stamp &&
               time.realtimeSinceStartup - slot.start >= static_cast<double>(slot.seconds);
    case WaitKind::Condition:
        return time.frameCount > slot.stamp && slot.condition && slot.condition();
    case WaitKind::EndOfFrame:
        // Needs no frame test, since this wait is meant to end in the frame that began it.
        return true;
    case WaitKind::FixedStep:
        return m_fixedStepCount > slot.stamp;
    }
    return false;
}

void SequenceScheduler::ResumeList(std::vector<int>& list) {
    // Waits registered while this pass runs go to `list` and are looked at in a later pass.
    m_processing.clear();
    // The swap trades buffers, so both keep their capacity for later passes. The phases share
    // m_processing, so a resumed coroutine must not start another pass.
    m_processing.swap(list);
    for (size_t i = 0; i < m_processing.size(); ++i) {
        int index = m_processing[i];
        Slot& slot = m_slots[static_cast<size_t>(index)];
        if (!slot.live)
            continue;
        if (!IsReady(slot)) {
            list.push_back(index);
            continue;
        }
        // Copy the handle and free the slot before resuming: the coroutine may register its next
        // wait at once, which can reuse this index or grow m_slots and leave `slot` dangling.
        // Resetting waitSlot keeps the promise's destructor from cancelling a slot it no longer
        // holds.
        Sequence::Handle h = slot.handle;
        Free(index);
        h.promise().waitSlot = -1;
        SequenceRunner* runner = h.promise().runner;
        if (runner)
            runner->Resume(h);
        else
            h.resume();
    }
    m_processing.clear();
}

void SequenceScheduler::ResumeFixedStep() {
    ResumeList(m_fixedList);
}

void SequenceScheduler::ResumeFrame() {
    ResumeList(m_frameList);
}

void SequenceScheduler::ResumeEndOfFrame() {
    ResumeList(m_endOfFrameList);
}

} // namespace engine
