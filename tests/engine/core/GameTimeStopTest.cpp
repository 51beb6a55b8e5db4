// Game time through an application pause and a hold: what stands still and what goes on.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Counts steps and updates apart, because a stop of game time must halt the first and leave the
// second alone. The two flags are set by the sequences below.
class Clockwork : public Behaviour {
public:
    int fixedSteps = 0;
    int updates = 0;
    bool scaledWaitDone = false;
    bool realWaitDone = false;
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { ++updates; }
};

// The coroutine keeps a reference to the component across its wait, so the component must outlive
// it. The test starts each sequence on the very component it refers to.
Sequence WaitScaled(Clockwork& c) {
    co_await Seconds(0.5f);
    c.scaledWaitDone = true;
}

Sequence WaitReal(Clockwork& c) {
    co_await RealSeconds(0.5f);
    c.realWaitDone = true;
}

// One row of the truth table. A pause stops game time only when pauseStops is set, while a hold
// stops it whatever pauseStops says.
struct Case {
    const char* name;
    bool paused;
    bool pauseStops;
    bool held;
    bool gameTimeRuns;
};

TEST(GameTimeStopTest, PauseAndHoldStopGameTimeWhileUpdatesAndRealTimeGoOn) {
    const Case cases[] = {
        {"running", false, true, false, true},
        {"paused", true, true, false, false},
        {"paused, pausing keeps time running", true, false, false, true},
        {"held after the pause", false, true, true, false},
        {"held, pausing keeps time running", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh runtime for each row, so no clock, flag or object carries over from the row
        // before.
        Runtime runtime;
        Clockwork* clock = GameObject::Create("Clock")->AddComponent<Clockwork>();
        GameObject* doomed = GameObject::Create("Doomed");
        // Every wait here lasts 0.5 s, half of the 60 frames run below, so whatever is still
        // running is well past its end by the time of the checks.
        runtime.Destroy(doomed, 0.5f);
        // The handle turns null once the object is destroyed, so it can be asked afterwards where
        // the raw pointer would dangle.
        Handle<GameObject> doomedHandle(doomed);
        float scaled = 0.0f;
        float unscaled = 0.0f;
        Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
        Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetUpdate(true);
        // One frame of game time passes before any stop. It moves the scaled tween by at most
        // about 0.0167 / 0.5 = 0.033, which is why the stopped rows allow a value below 0.1 and
        // not exactly zero.
        runtime.Frame(kDt);
        clock->StartSequence(WaitScaled(*clock));
        clock->StartSequence(WaitReal(*clock));

        runtime.SetPauseStopsGameTime(c.pauseStops);
        runtime.ApplicationPause(c.paused);
        runtime.SetGameTimeHeld(c.held);
        EXPECT_EQ(runtime.gameTimeStopped(), !c.gameTimeRuns);
        const double start = runtime.time().time;
        const int fixedBefore = clock->fixedSteps;
        const int updatesBefore = clock->updates;
        for (int i = 0; i < 60; ++i)
            runtime.Frame(kDt);

        EXPECT_EQ(clock->updates - updatesBefore, 60) << "updates run every frame";
        EXPECT_TRUE(clock->realWaitDone);
        EXPECT_FLOAT_EQ(unscaled, 1.0f);
        if (c.gameTimeRuns) {
            // 60 additions of a rounded 1/60 do not sum to exactly one second, hence the
            // tolerance.
            EXPECT_NEAR(runtime.time().time - start, 1.0, 1e-4);
            EXPECT_EQ(clock->fixedSteps - fixedBefore, 60);
            EXPECT_TRUE(clock->scaledWaitDone);
            EXPECT_FLOAT_EQ(scaled, 1.0f);
            EXPECT_EQ(doomedHandle.Get(), nullptr);
        } else {
            // Exact comparison on purpose: a stopped clock adds nothing, so there is no rounding
            // to allow for.
            EXPECT_EQ(runtime.time().time, start);
            EXPECT_EQ(runtime.time().deltaTime, 0.0f);
            EXPECT_EQ(clock->fixedSteps, fixedBefore);
            EXPECT_FALSE(clock->scaledWaitDone);
            EXPECT_LT(scaled, 0.1f);
            EXPECT_NE(doomedHandle.Get(), nullptr) << "a timed destruction waits for game time";
        }

        // Back and released: game time goes on from where it stood.
        runtime.ApplicationPause(false);
        runtime.SetGameTimeHeld(false);
        for (int i = 0; i < 60; ++i)
            runtime.Frame(kDt);
        EXPECT_TRUE(clock->scaledWaitDone);
        EXPECT_FLOAT_EQ(scaled, 1.0f);
    }
}

} // namespace
