// The frame loop's own cost: idle behaviours and running sequences, with allocations per frame.
#include "AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Fills a Runtime with objects, steps it at a fixed 1/60 s and reports the time and the
// allocations of one frame. Each benchmark builds its own local Runtime and scene, then hands over
// to RunAndReport, which warms the loop up before it takes the allocation baseline. The Runtime
// has to exist before the first GameObject::Create, which is given no runtime to work with.
class Idle : public Behaviour {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

class Looper : public Behaviour {
public:
    int ticks = 0;
    void Start() override { StartSequence(Loop()); }
    Sequence Loop() {
        // Never returns, so the sequence is still running however many frames the benchmark asks
        // for. The 0.05 s wait is about three frames of 1/60 s.
        for (;;) {
            ++ticks;
            co_await NextFrame();
            co_await Seconds(0.05f);
        }
    }
};

void RunAndReport(benchmark::State& state, Runtime& runtime) {
    for (int i = 0; i < 120; ++i)
        runtime.Frame(1.0f / 60.0f); // reach a steady state
    // Taken after 120 frames (2 s of game time), so building the scene and first-use growth stay
    // out of the figure.
    uint64_t allocationsBefore = AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        runtime.Frame(1.0f / 60.0f);
        ++frames;
    }
    // A plain counter is reported as given, hence the division here: 30 allocations over 10 frames
    // show as 3.
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(frames);
}

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    Runtime runtime;
    for (int64_t i = 0; i < state.range(0); ++i)
        GameObject::Create("Idle")->AddComponent<Idle>();
    RunAndReport(state, runtime);
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRunningSequences(benchmark::State& state) {
    Runtime runtime;
    for (int64_t i = 0; i < state.range(0); ++i)
        GameObject::Create("Looper")->AddComponent<Looper>();
    RunAndReport(state, runtime);
}
BENCHMARK(BM_FrameWithRunningSequences)->Arg(200)->Unit(benchmark::kMicrosecond);

class Mover : public Behaviour {
public:
    // At 0.2 units a step, the 4 units between two obstacles take 20 fixed steps.
    void FixedUpdate() override { transform().Translate({0, 0, -0.2f}, Space::World); }
};

// Everything at once: idle behaviours, running tweens and sequences, a track of colliders and one
// moving trigger, as a level in play would have them.
void BM_FrameCombined(benchmark::State& state) {
    Runtime runtime;
    for (int i = 0; i < 1000; ++i)
        GameObject::Create("Idle")->AddComponent<Idle>();
    for (int i = 0; i < 200; ++i)
        GameObject::Create("Looper")->AddComponent<Looper>();
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("Tweened");
        // Without the endless loop a 0.7 s tween would end during the 2 s warm-up and leave
        // nothing to measure.
        Tweens::LocalMoveY(go->transform(), 1.0f, 0.7f).SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 500; ++i) {
        GameObject* go = GameObject::Create("Obstacle");
        // Cycles through three lanes: i = 4 lands at x = 0, z = -16.
        go->transform().SetPosition({static_cast<float>(i % 3) - 1.0f, 0.0f, -4.0f * static_cast<float>(i)});
        go->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    }
    GameObject* brush = GameObject::Create("Brush");
    auto* trigger = brush->AddComponent<SphereCollider>();
    trigger->SetIsTrigger(true);
    brush->AddComponent<Mover>();
    RunAndReport(state, runtime);
}
BENCHMARK(BM_FrameCombined)->Unit(benchmark::kMicrosecond);

} // namespace
