/*
 * Runs tweens through whole frames and compares the value, the handle's state and the order of
 * callbacks with results worked out by hand. Each test builds its tweens first, because the
 * setters are chained on the new tween before any time passes, then lets the fixture advance the
 * runtime. At the default step of 0.125 s a one second tween ends on exactly its eighth frame,
 * which is why many checks compare floats exactly. Getters, setters and callbacks hold references
 * to the fixture or to locals, so those must outlive the frames that use them.
 */
#include "TweenFixture.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

#include <cmath>

using namespace engine;
using tweentest::kFrame;
using Strings = std::vector<std::string>;
using Floats = std::vector<float>;

namespace {

class TweenTest : public tweentest::TweenFixture {};

TEST_F(TweenTest, PlaysFromTheCurrentValueWithQuadraticEaseOutByDefault) {
    value = 2.0f;
    Tween tween = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f);
    // Two frames make 0.25 s, a quarter of the duration, and the start value 2 is added to the
    // eased share of the distance 8, giving 5.5.
    Frames(2);
    // OutQuad at 0.25: 1 - 0.75^2 = 0.4375.
    EXPECT_FLOAT_EQ(value, 2.0f + 8.0f * 0.4375f);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
    // Six more frames reach 1.0 s exactly. The end value is then compared without tolerance, and
    // the finished tween has released its handle because auto kill was left on.
    Frames(6);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

// The delay is four frames long. The getter must be read when it runs out, not when the tween is
// created, or the value set halfway through the delay would be overwritten from 0.
TEST_F(TweenTest, DelayedTweenStartsFromTheValueFoundWhenTheDelayEnds) {
    Tween tween = Record(ValueTo(10.0f, 1.0f).SetDelay(0.5f));
    Frames(2);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(calls.empty());
    value = 4.0f; // changed during the delay
    Frames(2);    // the delay ends exactly here
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(calls, (Strings{"start", "update"}));
    // Half of the 1 s duration is now played, so the value is 4 + (10 - 4) * 0.5 = 7. Elapsed()
    // leaves the delay out: 1.0 s has passed in total, yet it reads 0.5.
    Frames(4);
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.5f);
}

// A frame longer than the remaining delay must not lose the rest. Of 0.25 s, 0.1 goes to the delay
// and 0.15 to the tween, giving 1.2. The tolerance is there because 0.1 has no exact binary form.
TEST_F(TweenTest, DelayLeftoverAdvancesTheSameFrame) {
    ValueTo(8.0f, 1.0f).SetDelay(0.1f);
    Frames(1, 0.25f);
    EXPECT_NEAR(value, 8.0f * 0.15f, 1e-5f);
}

TEST_F(TweenTest, YoyoGoesThereAndBack) {
    Tween tween = Record(ValueTo(10.0f, 0.5f).SetLoops(2, LoopType::Yoyo));
    // A loop takes four frames, so the peak of 10 falls on frame 4 and the way back mirrors the
    // way up. Each direction counts as one loop, hence two steps but a single complete.
    EXPECT_EQ(Path(8), (Floats{2.5f, 5.0f, 7.5f, 10.0f, 7.5f, 5.0f, 2.5f, 0.0f}));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "step"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete"), 1);
}

TEST_F(TweenTest, YoyoEndsAtTheEndAfterAnOddCountAndAtTheStartAfterAnEvenOne) {
    for (int loops : {1, 2, 3, 4}) {
        SCOPED_TRACE(loops);
        value = 1.0f;
        // OutBack overshoots before settling, so an exact match at the end shows that the final
        // value is the true endpoint and not a rounded curve result.
        Tween tween = ValueTo(3.0f, 0.25f).SetLoops(loops, LoopType::Yoyo).SetEase(Ease::OutBack);
        // A loop lasts two frames; the extra frame shows that the value stays put once the tween
        // is gone. With loops = 3 that is 7 frames, ending at 3.
        Frames(2 * loops + 1);
        EXPECT_EQ(value, loops % 2 == 1 ? 3.0f : 1.0f);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStart) {
    Tween tween = Record(ValueTo(8.0f, 0.5f).SetLoops(3));
    // No loop type is given, so this is the default one. A loop end that is not the last already
    // belongs to the next loop: frames 4 and 8 show 0, not 8, and the end value appears on frame
    // 12 alone.
    EXPECT_EQ(Path(12), (Floats{2, 4, 6, 0, 2, 4, 6, 0, 2, 4, 6, 8}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "step"), 3);
    EXPECT_EQ(calls.back(), "kill");
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, IncrementalAndRelative) {
    value = 5.0f;
    // With SetRelative the 3 is a distance, not a destination, and each incremental loop starts
    // where the previous one stopped: 5, 8, 11, then 14. The first frame is half a loop, so it
    // shows 5 + 1.5.
    ValueTo(3.0f, 0.25f).SetRelative().SetLoops(3, LoopType::Incremental);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 6.5f);
    Frames(5);
    EXPECT_FLOAT_EQ(value, 14.0f);
}

TEST_F(TweenTest, EndlessYoyoKeepsGoing) {
    Tween tween = ValueTo(4.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Frames(82); // 10.25 s: loop 10 plays forward again
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FLOAT_EQ(value, 1.0f);
    // Loops 0 to 9 are finished and loop 10 is even, so it runs forward: a quarter of the way to 4
    // is 1, and four frames later three quarters is 3.
    EXPECT_EQ(tween.CompletedLoops(), 10);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, LongFrameCrossesLoopEndsInOrder) {
    Record(ValueTo(1.0f, 0.1f).SetLoops(3));
    Frames(1, 0.3125f); // past all three loop ends at once
    EXPECT_EQ(value, 1.0f);
    // Loop ends passed on the way report a step each without an update. The value is shown once
    // for the frame, and the last step follows that update, ahead of complete and kill.
    EXPECT_EQ(calls, (Strings{"start", "step", "step", "update", "step", "complete", "kill"}));
}

// One way to end a tween halfway, with the value and callbacks it must leave behind. `act` is a
// plain function pointer, so the lambdas in the table cannot capture; the case that works by id
// ignores the handle.
struct EndCase {
    const char* name;
    void (*act)(Tween&);
    float value;
    Strings calls;
};

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    const EndCase cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, 5.0f, {"kill"}},
        {"kill and complete", [](Tween& t) { t.Kill(true); }, 10.0f, {"update", "step", "complete", "kill"}},
        {"complete", [](Tween& t) { t.Complete(); }, 10.0f, {"update", "step", "complete", "kill"}},
        {"kill by id", [](Tween&) { Tweens::KillById("slide"); }, 5.0f, {"kill"}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        Tween tween = Record(ValueTo(10.0f, 1.0f).SetId("slide"));
        Frames(4);
        // Drops the start and the four updates of the first half second, so that the lists
        // compared below hold just what `act` caused.
        calls.clear();
        c.act(tween);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(tween.IsActive());
        Frames(2); // nothing more happens afterwards
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(TweenTest, CompleteBeforeTheDelayEndsStillStartsFromTheCurrentValue) {
    value = 2.0f;
    Tween tween = Record(ValueTo(6.0f, 1.0f).SetDelay(1.0f).SetLoops(2, LoopType::Yoyo));
    Frames(1);
    // Completing inside the delay must still run the start step, since that is what reads the
    // value 2 to return to. The jump reports one step, although two loops were asked for.
    tween.Complete();
    EXPECT_EQ(value, 2.0f); // two yoyo loops end back at the start
    EXPECT_EQ(calls, (Strings{"start", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, DestroyingTheTargetKillsTheTweenSilently) {
    GameObject* go = GameObject::Create("Mover");
    Tween tween = Record(Tweens::Move(go->transform(), {4, 0, 0}, 1.0f));
    Frames(2);
    Destroy(go);
    Frames(1); // the object stays usable (and moving) until the end of this frame
    EXPECT_FALSE(tween.IsActive());
    // Forgets what was recorded while the object still existed; from here on even one callback
    // would be a failure.
    calls.clear();
    Frames(3); // the tween must not touch the deleted transform, nor call back
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(runtime.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, KillTargetKillsOnlyThatTargetsTweens) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Tween moveA = Record(Tweens::Move(a->transform(), {1, 0, 0}, 1.0f), "a");
    Tween scaleA = Tweens::Scale(a->transform(), 2.0f, 1.0f);
    Tween moveB = Tweens::Move(b->transform(), {1, 0, 0}, 1.0f);
    Frames(2);
    calls.clear();
    // The count covers both tweens of A, while the log shows one kill because scaleA was never
    // recorded.
    EXPECT_EQ(Tweens::KillTarget(a->transform()), 2);
    EXPECT_EQ(calls, (Strings{"akill"}));
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_TRUE(moveB.IsActive());
    Vector3 stopped = a->transform().position();
    Frames(2);
    EXPECT_EQ(a->transform().position(), stopped);
    // B has run for four frames, half its duration. With the default OutQuad that is 0.75 of the
    // way, safely past the 0.5 tested.
    EXPECT_GT(b->transform().position().x, 0.5f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0.0f;
    // The argument true makes this tween follow unscaled time; the one below keeps the default and
    // follows the time scale.
    ValueTo(10.0f, 1.0f).SetUpdate(true);
    int scaledUpdates = 0;
    Tween scaledTween = Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 10.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .OnUpdate([&] { ++scaledUpdates; });
    Time::SetTimeScale(0.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_TRUE(scaledTween.IsPlaying());
    EXPECT_EQ(scaledUpdates, 1); // shown once when it started, not again while time stands still
    Time::SetTimeScale(2.0f);
    // Two frames add 0.25 s unscaled, taking the first tween to 0.75. At double speed the other
    // gains 0.5 s, having gained nothing while the scale was 0.
    Frames(2);
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_FLOAT_EQ(scaled, 5.0f);
}

TEST_F(TweenTest, PausePlayAndRestart) {
    Tween tween = ValueTo(8.0f, 1.0f);
    Frames(2);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    Frames(3);
    EXPECT_FLOAT_EQ(value, 2.0f);
    tween.Play();
    Frames(2);
    EXPECT_FLOAT_EQ(value, 4.0f);
    tween.Restart();
    // Restart writes the start value at once, without waiting for a frame. The eight frames after
    // it therefore cover the full duration again.
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(tween.Elapsed(), 0.0f);
    Frames(8);
    EXPECT_EQ(value, 8.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, WithoutAutoKillAFinishedTweenCanBeReplayed) {
    Tween tween = Record(ValueTo(8.0f, 0.25f).SetAutoKill(false));
    Frames(3);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "kill"), 0);
    value = 100.0f; // a restart replays from the start value it read, not from here
    tween.Restart();
    EXPECT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 4.0f);
    // The start callback belongs to the first play; a restart does not repeat it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "start"), 1);
}

TEST_F(TweenTest, OldHandlesNeverReachANewTweenInTheSameSlot) {
    Tween old = ValueTo(1.0f, 0.125f);
    Frames(2);
    // Must hold before going on: the slot comparison below means something only once the old tween
    // has given its slot back.
    ASSERT_FALSE(old.IsActive());
    float other = 0.0f;
    Tween fresh = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    EXPECT_EQ(old.ref().slot, fresh.ref().slot); // the freed slot is reused...
    old.Kill();
    old.Pause();
    old.Complete();
    EXPECT_TRUE(fresh.IsPlaying()); // ...but the old handle does not reach the new tween
    EXPECT_EQ(other, 0.0f);
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill();
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    Tween second;
    // The callback uses `first` by reference, which works because it runs during a later frame,
    // after the handle has been assigned.
    Tween first = ValueTo(1.0f, 0.25f).OnComplete([&] {
        second = ValueTo(5.0f, 0.25f);
        first.Kill(); // already ending: harmless
    });
    Tween self;
    self = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).OnUpdate([&] { self.Kill(); });
    Frames(2);
    // The second tween was created during this very frame. Had it also advanced in it, the value
    // would already be 3 instead of 1.
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(self.IsActive());
    Frames(2);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, CurveAsEase) {
    ValueTo(10.0f, 1.0f).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
    Frames(2);
    // The curve is 3t^2 - 2t^3, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(value, 10.0f * 0.15625f, 1e-5f);
}

TEST_F(TweenTest, VectorColourAndQuaternionValues) {
    Vector2 v2(0.0f);
    Color colour(0, 0, 0, 1);
    Quaternion q(1, 0, 0, 0);
    Tweens::To([&] { return v2; }, [&](const Vector2& v) { v2 = v; }, Vector2(2, -4), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return colour; }, [&](const Color& c) { colour = c; }, Color(1, 0.5f, 0, 0), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return q; }, [&](const Quaternion& r) { q = r; }, math::Euler({0, 90, 0}), 1.0f)
        .SetEase(Ease::Linear);
    Frames(4);
    EXPECT_FLOAT_EQ(v2.x, 1.0f);
    EXPECT_FLOAT_EQ(v2.y, -2.0f);
    EXPECT_EQ(colour, Color(0.5f, 0.25f, 0, 0.5f));
    // Slerp: half way turns by half the angle, at unit length.
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 45.0f, 1e-3f);
    // Blending the four components directly would shrink the length to about 0.92 at the halfway
    // point.
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
    Frames(4);
    EXPECT_EQ(q, math::Euler({0, 90, 0}));
}

TEST_F(TweenTest, TransformShortcuts) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* go = GameObject::Create("Child", &parent->transform());
    Transform& t = go->transform();
    t.SetLocalPosition({1, 2, 3});

    // Four tweens share one transform, and each must leave the parts it does not own alone. MoveY
    // works in world space and LocalMoveX in the parent's, so x ends at 10 + 3 = 13 in world space
    // while z stays 3.
    Tweens::MoveY(t, 6.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(t, 3.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalRotate(t, {0, 360, 0}, 1.0f, RotateMode::Euler).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(t.position().y, 4.0f, 1e-5f);
    EXPECT_NEAR(t.localPosition().z, 3.0f, 1e-5f);
    EXPECT_NEAR(t.localScale().y, 2.0f, 1e-6f);
    EXPECT_NEAR(t.localEulerAngles().y, 180.0f, 1e-3f); // a full turn: half way faces backwards
    Frames(4);
    EXPECT_NEAR(t.position().x, 13.0f, 1e-5f);
    EXPECT_NEAR(t.position().y, 6.0f, 1e-5f);

    // The shortest way to 360 degrees does not turn at all.
    t.SetLocalRotation(Quaternion(1, 0, 0, 0));
    Tweens::LocalRotate(t, {0, 360, 0}, 1.0f);
    Frames(4);
    // A quaternion and its negative are the same rotation, so w may be 1 or -1. Turning by angles
    // instead would give w near 0 here, halfway through.
    EXPECT_NEAR(std::abs(t.localRotation().w), 1.0f, 1e-5f);

    Tweens::LookAt(t, t.position() + Vector3(1, 0, 0), 0.5f);
    Frames(4);
    EXPECT_NEAR(glm::dot(t.forward(), Vector3(1, 0, 0)), 1.0f, 1e-5f);
}

} // namespace
