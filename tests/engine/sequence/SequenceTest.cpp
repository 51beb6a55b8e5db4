/*
 * Checks when coroutine sequences started on a behaviour run, wait and stop. Each sequence writes
 * to its Host's log, and entries carry the frame number, so comparing logs checks both order and
 * timing. Waits are held by the runtime's scheduler while the behaviour tracks its running
 * sequences, and the stopping tests look at both counts. The coroutines take the host and other
 * state by reference, so those objects must outlive the sequence.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/sequence/SequenceScheduler.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A behaviour whose sequences write what happened, with the frame it happened in.
class Host : public Behaviour {
public:
    std::vector<std::string> log;
    // Entries look like "begin@1", with the frame count read at the moment of the call.
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::FrameCount())); }
    void Update() override { Note("update"); }
};

class SequenceTest : public ::testing::Test {
protected:
    Host* MakeHost() {
        GameObject* go = GameObject::Create("Host");
        return go->AddComponent<Host>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Frame(kDt);
    }
    Runtime runtime;
};

Sequence Steps(Host& h) {
    h.Note("begin");
    co_await NextFrame();
    h.Note("next");
    co_await EndOfFrame();
    h.Note("end");
    co_await FixedStep();
    h.Note("fixed");
}

// StartSequence runs the body up to its first wait before it returns, so "begin" carries frame 1
// although no further frame has run.
TEST_F(SequenceTest, RunsAtOnceToFirstWaitThenResumesInItsPhase) {
    Frames(1);
    Host* host = MakeHost();
    host->StartSequence(Steps(*host));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@1"}));
    Frames(2);
    // Frame 2: Start then update, then the next-frame wait, then end of frame.
    // Frame 3: the fixed step comes before update.
    EXPECT_EQ(host->log,
              (std::vector<std::string>{"begin@1", "update@2", "next@2", "end@2", "fixed@3", "update@3"}));
}

// Real time ignores the time scale; the other branch counts scaled time.
Sequence WaitSeconds(Host& h, float seconds, bool real) {
    if (real)
        co_await RealSeconds(seconds);
    else
        co_await Seconds(seconds);
    h.Note("done");
}

struct SecondsCase {
    float seconds;
    float timeScale;
    bool real;
    // The frame in which "done" is logged, counted from a start in frame 0. At scale 0.5 a frame
    // adds 1/120 s, so 0.1 s takes 12 frames, while the real wait still takes 6.
    int expectedFrame;
};

TEST_F(SequenceTest, SecondsCountScaledOrRealTime) {
    // Started in frame 0 (before any frame ran); 0.1 s at 60 Hz is frame 6.
    const SecondsCase cases[] = {
        {0.1f, 1.0f, false, 6},
        {0.0f, 1.0f, false, 1}, // a zero wait still yields one frame
        {0.1f, 0.5f, false, 12},
        {0.1f, 0.5f, true, 6},
    };
    for (const SecondsCase& c : cases) {
        // A new runtime for each case starts the frame count at 0 again, which the expected frames
        // depend on.
        Runtime local;
        Time::SetTimeScale(c.timeScale);
        Host* host = GameObject::Create("H")->AddComponent<Host>();
        host->StartSequence(WaitSeconds(*host, c.seconds, c.real));
        for (int i = 0; i < 20; ++i)
            local.Frame(kDt);
        // Stays -1 if the sequence has not finished within the 20 frames, which matches no
        // expected value.
        int doneFrame = -1;
        for (const std::string& entry : host->log)
            if (entry.rfind("done@", 0) == 0)
                doneFrame = std::stoi(entry.substr(5));
        EXPECT_EQ(doneFrame, c.expectedFrame) << "seconds " << c.seconds << " scale " << c.timeScale;
    }
}

// Has no end of its own, so it stops only when something outside stops it.
Sequence Forever(Host& h) {
    for (;;) {
        h.Note("tick");
        co_await NextFrame();
    }
}

TEST_F(SequenceTest, StopsWhenOwnerDisabledOrDeactivatedAndNeverResumesAfter) {
    Host* host = MakeHost();
    host->StartSequence(Forever(*host));
    Frames(2);
    host->SetEnabled(false);
    // Both counts drop inside SetEnabled, with no frame in between.
    EXPECT_EQ(host->runningSequenceCount(), 0u);
    EXPECT_EQ(runtime.sequences().waitingCount(), 0u);
    size_t ticks = host->log.size();
    host->SetEnabled(true);
    Frames(3);
    // Enabling the host again brings back its updates but not the old sequence, so new entries may
    // be updates but not ticks.
    for (size_t i = ticks; i < host->log.size(); ++i)
        EXPECT_EQ(host->log[i].rfind("tick", 0), std::string::npos) << host->log[i];

    host->StartSequence(Forever(*host));
    host->gameObject().SetActive(false);
    EXPECT_EQ(host->runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, InactiveBehaviourCannotStartASequence) {
    Host* host = MakeHost();
    host->SetEnabled(false);
    // The log stays empty, so calling the coroutine function runs none of its body; a successful
    // StartSequence is what takes it to the first wait.
    EXPECT_FALSE(host->StartSequence(Forever(*host)).IsValid());
    EXPECT_TRUE(host->log.empty());
}

Sequence Child(Host& h, int& finished) {
    h.Note("child");
    co_await NextFrame();
    co_await NextFrame();
    h.Note("child-done");
    ++finished;
}

Sequence Parent(Host& h, int& finished) {
    h.Note("parent");
    co_await Child(h, finished);
    h.Note("parent-done");
}

// The child starts in frame 0 inside the parent's first run and its two waits end it in frame 2.
// The parent resumes in that same frame, hence "parent-done@2".
TEST_F(SequenceTest, AwaitingASequenceResumesWhenItEndsAndStoppingStopsBoth) {
    int finished = 0;
    Host* host = MakeHost();
    host->StartSequence(Parent(*host, finished));
    Frames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_NE(std::find(host->log.begin(), host->log.end(), "parent-done@2"), host->log.end());

    host->log.clear();
    SequenceHandle handle = host->StartSequence(Parent(*host, finished));
    Frames(1);
    // The stop comes between the child's two waits. Stopping the parent's handle must also drop
    // the child's wait, or finished would reach 2.
    host->StopSequence(handle);
    Frames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(runtime.sequences().waitingCount(), 0u);
}

// A sequence that deactivates its own object must not be destroyed while it is running.
Sequence SelfStopper(Host& h) {
    co_await NextFrame();
    h.gameObject().SetActive(false);
    // Still runs, since a coroutine can give up control only at a wait; the stop takes effect at
    // the co_await below.
    h.Note("after-deactivate");
    co_await NextFrame();
    h.Note("never");
}

TEST_F(SequenceTest, DeactivatingOwnObjectFromInsideStopsAtTheNextWait) {
    Host* host = MakeHost();
    host->StartSequence(SelfStopper(*host));
    Frames(4);
    EXPECT_EQ(host->log.back(), "after-deactivate@1");
    EXPECT_EQ(host->runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, DestroyingOwnerFreesItsWaits) {
    Host* host = MakeHost();
    host->StartSequence(Forever(*host));
    // A second kind of wait, so the check covers more than next-frame waits. Five seconds would be
    // 300 frames, so it cannot have run out by itself after one.
    host->StartSequence(WaitSeconds(*host, 5.0f, false));
    EXPECT_EQ(runtime.sequences().waitingCount(), 2u);
    Destroy(&host->gameObject());
    Frames(1);
    EXPECT_EQ(runtime.sequences().waitingCount(), 0u);
}

Sequence WaitFlag(Host& h, const bool& flag) {
    // The flag is captured by reference so that each check sees its current value; a copy would
    // stay false for good.
    co_await Until([&] { return flag; });
    h.Note("flag");
}

TEST_F(SequenceTest, ConditionIsCheckedAfterUpdateEachFrame) {
    bool flag = false;
    Host* host = MakeHost();
    host->StartSequence(WaitFlag(*host, flag));
    Frames(3);
    // While the condition is false nothing follows the update entry. Once it is true, the entry
    // comes after frame 4's update, in the same frame.
    EXPECT_EQ(host->log.back(), "update@3");
    flag = true;
    Frames(1);
    EXPECT_EQ(host->log.back(), "flag@4");
}

} // namespace
