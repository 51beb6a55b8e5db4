/*
 * Steps ParticleSystem through a Runtime at a fixed 60 frames a second and checks what a game can
 * read back: particle count, playing and emitting state, ages, sizes and positions. The fixture
 * builds a one-shot system with a 0.5 s lifetime and no rate, and the tests then set bursts, rate
 * or gravity before running frames. Since the step is fixed, times turn into frame counts: 0.5 s
 * is 30 frames. The last test runs the same seeded effect with the headless shortcuts off and on,
 * and demands equal traces.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessShortcuts.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Built the way recipes build: fields are set before Awake decides whether to play.
    ParticleSystem* Make(bool play = true) {
        // The scope holds Awake back until it closes on return, so playOnAwake already has the
        // wanted value by then. Fields a test sets on the returned pointer come after Awake, but
        // still ahead of the first frame.
        Runtime::ConstructionScope scope;
        GameObject* go = GameObject::Create("Effect");
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = play;
        // With no rate, particles come from bursts or Emit alone unless a test sets one, which
        // keeps the expected counts exact.
        ps->rateOverTime = 0.0f;
        ps->startLifetime = 0.5f;
        ps->loop = false;
        return ps;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Frame(kDt);
    }
    Runtime runtime;
};

// The frame that spawns the burst also ages it, so the 30th frame in total, not the 31st, brings
// the particles to 0.5 s. The checks fall after frames 1, 21, 29 and 30.
TEST_F(ParticleSystemTest, BurstGivesExactlyThatManyAliveAndAllDieAfterTheirLifetime) {
    ParticleSystem* ps = Make();
    // 0.2 s is 12 frames, so by frame 21 emission is over while the particles still have 9 frames
    // to live.
    ps->duration = 0.2f;
    ps->bursts = {{0.0f, 25}};
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 25);
    Frames(20);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while its particles live";
    EXPECT_EQ(ps->particleCount(), 25);
    Frames(8); // 29 frames: a hair short of the 0.5 s lifetime
    EXPECT_EQ(ps->particleCount(), 25);
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying()) << "a one-shot ends when its last particle dies";
}

// A stopped, empty system is passed over until something is to move again: Emit or Play between frames
// or from an earlier behaviour's Update, which must not lose that frame's step.
TEST_F(ParticleSystemTest, AnIdleSystemWakesForEmitAndPlay) {
    ParticleSystem* ps = Make(false);
    ps->bursts = {{0.0f, 4}};
    Frames(3);
    ps->Emit(5);
    // The first frame after Emit must count as a full step: a step lost on waking would leave the
    // five alive after the 30th frame too.
    Frames(29);
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 0);

    // Counts down once per Update and plays the target when the counter is 0 beforehand. From 2,
    // the updates see 2, 1, 0, so Play comes in the third; the default of -1 moves away from 0.
    struct Waker : Behaviour {
        ParticleSystem* target = nullptr;
        int inFrames = -1;
        void Update() override {
            if (inFrames-- == 0)
                target->Play();
        }
    };
    Frames(2);
    auto* waker = GameObject::Create("Waker")->AddComponent<Waker>();
    waker->target = ps;
    waker->inFrames = 2;
    Frames(3); // the waker, later in the order, plays it in the third frame
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0) << "its first step comes in the next frame";
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 4);
}

// The cycle length stays at its default, and the expected numbers rest on one second: two looping
// cycles of 5 + 3 give 16.
TEST_F(ParticleSystemTest, RateEmitsPerSecondAndLoopsRepeatTheirBursts) {
    struct Case {
        const char* name;
        float rate;
        bool loop;
        std::vector<ParticleBurst> bursts;
        float seconds;
        int expected;
    };
    const Case cases[] = {
        {"rate only, one cycle", 30.0f, false, {}, 1.0f, 30},
        {"rate stops after a one-shot cycle", 30.0f, false, {}, 2.0f, 30},
        {"looping rate keeps going", 30.0f, true, {}, 2.0f, 60},
        {"bursts each cycle", 0.0f, true, {{0.0f, 5}, {0.5f, 3}}, 2.0f, 16},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = Make(false);
        ps->rateOverTime = c.rate;
        ps->loop = c.loop;
        ps->bursts = c.bursts;
        // Longer than the longest case, so nothing dies and the live count equals the number
        // emitted.
        ps->startLifetime = 100.0f;
        ps->Play();
        Frames(static_cast<int>(c.seconds * 60.0f + 0.5f));
        // One particle of slack, since rounding in the summed frame times can move an emission
        // across the last frame.
        EXPECT_NEAR(ps->particleCount(), c.expected, 1) << c.name;
        Destroy(&ps->gameObject());
    }
}

// At 60 a second, 30 frames give about 30 particles, and their 10 s lifetime outlasts the whole
// test. The count can therefore change through clearing only.
TEST_F(ParticleSystemTest, StopEndsEmissionAndOptionallyClears) {
    ParticleSystem* ps = Make();
    ps->loop = true;
    ps->rateOverTime = 60.0f;
    ps->startLifetime = 10.0f;
    Frames(30);
    int alive = ps->particleCount();
    EXPECT_GT(alive, 25);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Frames(30);
    EXPECT_EQ(ps->particleCount(), alive) << "stopping lets live particles finish";
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmitWorksWithoutPlayingAndRespectsTheCap) {
    ParticleSystem* ps = Make(false);
    ps->maxParticles = 10;
    // The cap cuts the request short: 10 of the 25 appear and the rest are dropped.
    ps->Emit(25);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_FALSE(ps->isPlaying());
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StartRangesGravityAndSimulationSpace) {
    ParticleSystem* local = Make(false);
    local->startSpeed = FloatRange(0.0f);
    local->startSize = FloatRange(0.2f, 0.4f);
    local->startLifetime = 5.0f;
    local->gravity = {0, -10, 0};
    ParticleSystem* world = Make(false);
    world->simulationSpace = ParticleSpace::World;
    world->startSpeed = FloatRange(0.0f);
    world->startLifetime = 5.0f;
    local->Emit(20);
    world->Emit(1);
    for (const Particle& p : local->particles()) {
        EXPECT_GE(p.size, 0.2f);
        EXPECT_LE(p.size, 0.4f);
    }
    // Velocity is updated before position, so one step of 1 s gives v = -10 and then y = -10
    // rather than the -5 of the exact formula.
    local->Simulate(1.0f);
    // v = g t, x = g t^2 with one explicit step.
    EXPECT_NEAR(local->particles()[0].velocity.y, -10.0f, 1e-4f);
    EXPECT_NEAR(local->particles()[0].position.y, -10.0f, 1e-4f);

    // Moving the emitter carries local particles along and leaves world ones behind.
    world->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(world->particles()[0].position, Vector3(0, 0, 0));
    EXPECT_TRUE(local->particlesAreLocal());
    EXPECT_FALSE(world->particlesAreLocal());
}

// A lifetime of 0.2 s is 12 frames, so 30 frames are ample for the unscaled system to empty while
// the scaled one does not age.
TEST_F(ParticleSystemTest, PausedTimeFreezesParticlesUnlessUnscaled) {
    ParticleSystem* scaled = Make(false);
    ParticleSystem* unscaled = Make(false);
    unscaled->useUnscaledTime = true;
    scaled->startLifetime = 0.2f;
    unscaled->startLifetime = 0.2f;
    scaled->Emit(3);
    unscaled->Emit(3);
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(scaled->particleCount(), 3);
    EXPECT_EQ(unscaled->particleCount(), 0);
}

// Headless, particles only age: what the game can read (count, playing, emitting, ages and lifetimes,
// and so every later random draw) follows the full simulation step for step, whatever the emitter.
TEST_F(ParticleSystemTest, HeadlessAgingMatchesTheFullSimulation) {
    struct Case {
        const char* name;
        float rate;
        bool loop;
        std::vector<ParticleBurst> bursts;
        float shapeRadius;
        FloatRange lifetime;
        ParticleSpace space;
    };
    const Case cases[] = {
        {"one-shot bursts", 0.0f, false, {{0.0f, 12}, {0.3f, 7}}, 0.0f, {0.2f, 0.6f}, ParticleSpace::Local},
        {"looping rate in a sphere", 45.0f, true, {}, 0.5f, {0.1f, 0.9f}, ParticleSpace::World},
        {"rate and bursts, lifetimes of whole frames",
         20.0f,
         false,
         {{0.5f, 30}},
         0.2f,
         {0.25f},
         ParticleSpace::Local},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Indexed by the headless flag: 0 is the full simulation, 1 the shortcut. Each frame adds
        // its count, two flags, then age and lifetime per particle, so storage order has to match
        // as well.
        std::vector<std::vector<float>> trace[2];
        for (bool headless : {false, true}) {
            HeadlessShortcuts::SetEnabled(headless);
            ParticleSystem* ps = nullptr;
            {
                // The seed is read on Awake, at the end of the scope.
                Runtime::ConstructionScope scope;
                ps = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
                ps->playOnAwake = false;
                ps->randomSeed = 1234;
            }
            ps->duration = 1.0f;
            ps->rateOverTime = c.rate;
            ps->loop = c.loop;
            ps->bursts = c.bursts;
            ps->shapeRadius = c.shapeRadius;
            ps->startLifetime = c.lifetime;
            ps->startSpeed = {1.0f, 3.0f};
            ps->gravity = {0, -9.8f, 0};
            ps->simulationSpace = c.space;
            ps->Play();
            // Stopping at frame 100 ends the looping case too and leaves 50 frames in which the
            // remaining particles age without new ones.
            for (int frame = 0; frame < 150; ++frame) {
                if (frame == 100)
                    ps->Stop();
                runtime.Frame(kDt);
                std::vector<float> step = {static_cast<float>(ps->particleCount()),
                                           ps->isPlaying() ? 1.0f : 0.0f, ps->isEmitting() ? 1.0f : 0.0f};
                for (const Particle& p : ps->particles()) {
                    step.push_back(p.age);
                    step.push_back(p.lifetime);
                }
                trace[headless].push_back(std::move(step));
            }
            Destroy(&ps->gameObject());
            runtime.Frame(kDt);
        }
        // Restored ahead of the ASSERTs, which leave the test at once when they fail.
        HeadlessShortcuts::SetEnabled(false);
        ASSERT_EQ(trace[0].size(), trace[1].size());
        for (size_t i = 0; i < trace[0].size(); ++i)
            ASSERT_EQ(trace[0][i], trace[1][i]) << "frame " << i;
        EXPECT_GT(trace[0][40][0], 0.0f) << "the case emits nothing to compare";
    }
}

} // namespace
