// The frame loop's own cost: idle behaviours and running sequences, with allocations per frame.
#include "AllocationCounter.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

class Idle : public Behaviour {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

class Looper : public Behaviour {
public:
    int ticks = 0;
    void Start() override { StartSequence(Loop()); }
    Sequence Loop() {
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
    uint64_t allocationsBefore = AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        runtime.Frame(1.0f / 60.0f);
        ++frames;
    }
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

} // namespace
