/*
 * Checks how a TweenSequence lays tweens, intervals and callbacks on one time line and plays them.
 * Tests build a sequence from linear tweens on the components of a shared vector, step the
 * runtime, and compare the sampled vector or the fixture's call log with a timetable worked out by
 * hand. A tween added to a sequence is then driven by it: pausing, killing and looping go through
 * the sequence. Items must be added before the sequence starts.
 */
#include "TweenFixture.h"
#include "engine/core/Template.h"

using namespace engine;
using Strings = std::vector<std::string>;
using Floats = std::vector<float>;

namespace {

class SequenceTest : public tweentest::TweenFixture {
protected:
    Vector3 v{0.0f};
    // Gives just an end value; the start is read through the getter when the tween begins. That
    // lets a later item on the same axis carry on from where an earlier one stopped. Linear easing
    // keeps the expected samples simple fractions.
    Tween Axis(int axis, float end, float duration) {
        return Tweens::To([this, axis] { return v[axis]; }, [this, axis](float x) { v[axis] = x; }, end,
                          duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackTiming) {
    TweenSequence sequence = Record(Tweens::CreateSequence()
                                        .Append(Axis(0, 1.0f, 1.0f))       // x: 0.0 .. 1.0
                                        .Join(Axis(1, 1.0f, 0.5f))         // y: 0.0 .. 0.5
                                        .Append(Axis(0, 3.0f, 1.0f))       // x: 1.0 .. 2.0, from 1
                                        .Insert(0.5f, Axis(2, 1.0f, 0.5f)) // z: 0.5 .. 1.0
                                        .AppendInterval(0.5f)              // 2.0 .. 2.5
                                        .AppendCallback([this] { calls.push_back("cb"); }),
                                    "seq.");
    // 1 + 1 + 0.5. The joined and inserted tweens end within the first second and add nothing.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    std::vector<Vector3> path;
    for (int i = 0; i < 12; ++i) {
        runtime.Frame(0.25f);
        path.push_back(v);
        // This sample is at 2.25 s, inside the closing interval, so the callback at 2.5 s must not
        // have run yet.
        if (i == 8) {
            EXPECT_TRUE(std::find(calls.begin(), calls.end(), "cb") == calls.end());
        }
    }
    const std::vector<Vector3> expected = {
        {0.25f, 0.5f, 0.0f}, {0.5f, 1.0f, 0.0f}, {0.75f, 1.0f, 0.5f}, {1.0f, 1.0f, 1.0f},
        {1.5f, 1.0f, 1.0f},  {2.0f, 1.0f, 1.0f}, {2.5f, 1.0f, 1.0f},  {3.0f, 1.0f, 1.0f},
        {3.0f, 1.0f, 1.0f},  {3.0f, 1.0f, 1.0f}, {3.0f, 1.0f, 1.0f},  {3.0f, 1.0f, 1.0f},
    };
    EXPECT_EQ(path, expected);
    // The callback at the end fires once, before the sequence completes.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "cb"), 1);
    // Two frames run after the end at 2.5 s. They must add no calls, or these would not be the
    // last five.
    Strings tail(calls.end() - 5, calls.end());
    EXPECT_EQ(tail, (Strings{"cb", "seq.update", "seq.step", "seq.complete", "seq.kill"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, OneLongFrameRunsItemsInOrderEachFromWhereThePreviousLeftOff) {
    Tweens::CreateSequence()
        .Append(Record(Axis(0, 1.0f, 0.1f), "a."))
        .AppendCallback([this] { calls.push_back("cb"); })
        .Append(Record(Axis(0, 2.0f, 0.1f), "b."))
        .Append(Record(Axis(0, 5.0f, 0.1f), "c."));
    // One frame longer than all three tweens together (0.3 s), so the whole sequence plays inside
    // it.
    runtime.Frame(0.3125f);
    EXPECT_EQ(v.x, 5.0f);
    Strings order;
    // Record logs other events as well; completions and the callback are enough to show the order.
    for (const std::string& c : calls)
        if (c.find("complete") != std::string::npos || c == "cb")
            order.push_back(c);
    EXPECT_EQ(order, (Strings{"a.complete", "cb", "b.complete", "c.complete"}));
}

TEST_F(SequenceTest, PrependIntervalAndDelayedItems) {
    // The interval shifts the item already in place, so the tween moves from 0.75 s to 1.25 s. The
    // two frames after the wait add 0.25 s, half of its run.
    Tweens::CreateSequence().Append(Axis(0, 1.0f, 0.5f).SetDelay(0.25f)).PrependInterval(0.5f);
    Frames(6); // 0.75 s: still waiting (0.5 interval + 0.25 delay)
    EXPECT_EQ(v.x, 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(v.x, 0.5f);
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweens) {
    Tween child = Record(Axis(0, 1.0f, 1.0f), "child.");
    TweenSequence sequence = Tweens::CreateSequence().Append(child);
    Frames(2);
    EXPECT_TRUE(child.IsActive());
    sequence.Kill();
    // The child ends inside Kill, before another frame runs, and its own kill callback still
    // fires.
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(calls.back(), "child.kill");
    float stopped = v.x;
    Frames(4);
    EXPECT_EQ(v.x, stopped);
    EXPECT_EQ(runtime.tweens().activeCount(), 0u);
}

TEST_F(SequenceTest, NestedTweensAreControlledByTheirSequence) {
    Tween child = Axis(0, 1.0f, 1.0f);
    Tweens::CreateSequence().Append(child);
    child.Pause(); // logged, no effect
    Frames(2);
    // Two frames are 0.25 s of a 1 s tween, so the pause changed nothing.
    EXPECT_FLOAT_EQ(v.x, 0.25f);
    // A tween can be in only one sequence, and a started one cannot be added.
    TweenSequence other = Tweens::CreateSequence().AppendInterval(1.0f).Append(child);
    // Still just the interval: the child already belongs to the first sequence, so appending it
    // here was refused.
    EXPECT_FLOAT_EQ(other.Duration(), 1.0f);
    Tween running = Axis(1, 1.0f, 1.0f);
    Frames(1);
    other.Append(running); // the sequence has started: too late to add
    EXPECT_FLOAT_EQ(other.Duration(), 1.0f);
    // A refused tween is left as it was and goes on playing by itself.
    EXPECT_TRUE(running.IsPlaying());
}

TEST_F(SequenceTest, RestartLoopsPutItemsBackAndRefireCallbacks) {
    int fired = 0;
    Tweens::CreateSequence()
        .Append(Axis(0, 4.0f, 0.5f))
        .Append(Axis(0, 8.0f, 0.5f))
        .InsertCallback(0.0f, [&] { ++fired; })
        .SetLoops(2);
    Floats xs;
    for (int i = 0; i < 10; ++i) {
        runtime.Frame(0.25f);
        xs.push_back(v.x);
    }
    // Sample 4 falls on the loop boundary at 1 s and shows 0, the start of the second pass, rather
    // than 8. The last pass has nothing after it, so it stays on 8. Going back also lets the
    // second item start from 4 again.
    EXPECT_EQ(xs, (Floats{2, 4, 6, 0, 2, 4, 6, 8, 8, 8}));
    // A callback at time 0 fires at the start of each pass.
    EXPECT_EQ(fired, 2);
}

TEST_F(SequenceTest, YoyoPlaysTheTimeLineBackwards) {
    std::vector<std::string> marks;
    Tweens::CreateSequence()
        .Append(Axis(0, 4.0f, 0.5f))
        .AppendCallback([&] { marks.push_back("middle"); })
        .Append(Axis(1, 2.0f, 0.5f))
        .SetLoops(2, LoopType::Yoyo);
    std::vector<Vector3> path;
    for (int i = 0; i < 8; ++i) {
        runtime.Frame(0.25f);
        path.push_back(v);
    }
    const std::vector<Vector3> expected = {
        {2, 0, 0}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 1, 0}, {4, 0, 0}, {2, 0, 0}, {0, 0, 0},
    };
    // After 1 s the items are undone in reverse, y first and then x, so the second pass ends on
    // the starting values.
    EXPECT_EQ(path, expected);
    // The callback at 0.5 s is crossed once in each direction.
    EXPECT_EQ(marks, (Strings{"middle", "middle"}));
}

TEST_F(SequenceTest, NestedSequencePlaysAsOneItem) {
    TweenSequence inner = Tweens::CreateSequence().Append(Axis(0, 1.0f, 0.5f)).Append(Axis(0, 2.0f, 0.5f));
    Tweens::CreateSequence().Append(inner).Append(Axis(1, 1.0f, 0.5f)).SetLoops(2);
    Floats xs, ys;
    for (int i = 0; i < 12; ++i) {
        runtime.Frame(0.25f);
        xs.push_back(v.x);
        ys.push_back(v.y);
    }
    // The inner sequence takes 1 s and the y tween 0.5 s, so a pass is 6 samples. At the sixth
    // both axes are back at 0, which shows that the outer loop also rewinds the tweens inside the
    // inner sequence.
    EXPECT_EQ(xs, (Floats{0.5f, 1, 1.5f, 2, 2, 0, 0.5f, 1, 1.5f, 2, 2, 2}));
    EXPECT_EQ(ys, (Floats{0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0, 0.5f, 1}));
}

TEST_F(SequenceTest, ATweenWhoseTargetDiesLeavesTheRestOfTheSequencePlaying) {
    GameObject* go = GameObject::Create("Doomed");
    Tween move = Tweens::Move(go->transform(), {5, 0, 0}, 1.0f);
    TweenSequence sequence = Tweens::CreateSequence().Append(move).Join(Axis(0, 1.0f, 1.0f));
    Frames(2);
    // Destroyed 0.25 s in, with both tweens under way. The joined one must still reach 1 at the
    // eighth frame, and the sequence must then complete as usual.
    Destroy(go);
    Frames(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(sequence.IsPlaying());
    Frames(4);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, DelayedCallAndKillingASequenceTarget) {
    int called = 0;
    TweenSequence call = Tweens::DelayedCall(0.5f, [&] { ++called; });
    GameObject* owner = GameObject::Create("Owner");
    TweenSequence owned = Tweens::CreateSequence().Append(Axis(2, 1.0f, 1.0f)).SetTarget(*owner);
    // Three frames are 0.375 s, short of the 0.5 s delay; the single frame after the kill reaches
    // it.
    Frames(3);
    EXPECT_EQ(called, 0);
    // The count is 1: the sequence is counted but not the tween inside it, and the delayed call
    // has no link to this owner, so it survives and fires.
    EXPECT_EQ(Tweens::KillTarget(*owner), 1);
    EXPECT_FALSE(owned.IsActive());
    Frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(call.IsActive());
}

} // namespace
