// Holds the waits of suspended sequences and resumes them in their frame phase (see Runtime.h).
// Waits live in a slot pool; a sequence destroyed while waiting frees its slot, so stale waits never
// resume a dead coroutine. Steady-state frames do not allocate.
#pragma once

#include "engine/sequence/Sequence.h"

#include <cstdint>
#include <vector>

namespace engine {

class SequenceScheduler {
public:
    SequenceScheduler();

    // Called by the waits and by promises.
    int Register(Sequence::Handle h, const Wait& wait);
    void Cancel(int slot);

    // Frame phases.
    void BeginFixedStep() { ++m_fixedStepCount; }
    void ResumeFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

    size_t waitingCount() const { return m_liveCount; }

private:
    struct Slot {
        Sequence::Handle handle;
        WaitKind kind = WaitKind::NextFrame;
        uint64_t stamp = 0;
        double start = 0.0;
        float seconds = 0.0f;
        std::function<bool()> condition;
        bool live = false;
    };
    bool IsReady(const Slot& slot) const;
    void ResumeList(std::vector<int>& list);
    void Free(int slot);

    std::vector<Slot> m_slots;
    std::vector<int> m_free;
    std::vector<int> m_frameList;
    std::vector<int> m_endOfFrameList;
    std::vector<int> m_fixedList;
    std::vector<int> m_processing;
    uint64_t m_fixedStepCount = 0;
    size_t m_liveCount = 0;
};

} // namespace engine
