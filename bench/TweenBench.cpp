// One TweenManager update with 1,000 running tweens, in three mixes, and the heap allocations each
// update makes (reported as allocs_per_update; it should be 0 in a steady-state frame).
#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace engine;

namespace {

// Also the item count MeasureUpdates reports, so every benchmark that calls it has to set up
// exactly this many tweens.
constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// The returned pointers own nothing. Callers create their Runtime before calling this, since the
// objects are made through the engine.
std::vector<Transform*> MakeObjects(int count) {
    std::vector<Transform*> transforms;
    transforms.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        transforms.push_back(&GameObject::Create("Tweened")->transform());
    return transforms;
}

// Runs a few frames so every tween has started, then times TweenManager::Update alone.
void MeasureUpdates(benchmark::State& state, Runtime& runtime) {
    for (int i = 0; i < 5; ++i)
        runtime.Frame(kFrame);
    TweenManager& tweens = runtime.tweens();
    // Read after the warm-up frames, so allocations made while the tweens start are not charged to
    // the updates.
    uint64_t before = AllocationCount();
    for (auto _ : state)
        tweens.Update(kFrame, kFrame);
    uint64_t allocations = AllocationCount() - before;
    // The total is divided by the number of updates: 10 allocations over 1,000 updates would show
    // as 0.01, so even a rare one is visible.
    state.counters["allocs_per_update"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["running"] = static_cast<double>(tweens.activeCount());
    // Counts one item per tween and update, which makes the reported rate tweens per second.
    state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_TweenUpdate_Floats(benchmark::State& state) {
    Runtime runtime;
    // Sized once and never resized, because the tweens below keep raw pointers to its elements and
    // a reallocation would leave them dangling.
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        // Durations run from 1.0 s to 1.999 s in steps of a millisecond, so the tweens drift apart
        // instead of all turning round in the same frame.
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo);
    }
    MeasureUpdates(state, runtime);
}
BENCHMARK(BM_TweenUpdate_Floats);

void BM_TweenUpdate_TransformMoves(benchmark::State& state) {
    Runtime runtime;
    for (Transform* t : MakeObjects(kTweens))
        Tweens::Move(*t, {1, 2, 3}, 2.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    MeasureUpdates(state, runtime);
}
BENCHMARK(BM_TweenUpdate_TransformMoves);

// 400 moves, 200 punches, 200 shakes and 50 looping sequences of 4 tweens each.
void BM_TweenUpdate_Mixed(benchmark::State& state) {
    Runtime runtime;
    // One object for each plain tween and one for each sequence: 400 + 200 + 200 + 50 = 850. The
    // index `next` only moves forward, so no two groups share an object.
    std::vector<Transform*> objects = MakeObjects(850);
    size_t next = 0;
    for (int i = 0; i < 400; ++i)
        Tweens::LocalMove(*objects[next++], {0, 1, 0}, 1.5f).SetLoops(-1, LoopType::Yoyo);
    for (int i = 0; i < 200; ++i)
        Tweens::PunchScale(*objects[next++], {0.3f, 0.3f, 0.3f}, 0.8f).SetLoops(-1);
    for (int i = 0; i < 200; ++i)
        Tweens::ShakeRotation(*objects[next++], 15.0f, 0.6f).SetLoops(-1);
    // The four tweens of a sequence share one transform, so 50 sequences add 200 tweens and the
    // mix comes to 400 + 200 + 200 + 200 = 1,000, matching kTweens.
    for (int i = 0; i < 50; ++i) {
        Transform& t = *objects[next++];
        Tweens::CreateSequence()
            .Append(Tweens::LocalMoveY(t, 1.0f, 0.4f))
            .Join(Tweens::Scale(t, 1.2f, 0.4f))
            .Append(Tweens::LocalRotate(t, {0, 90, 0}, 0.4f))
            .Append(Tweens::LocalMoveY(t, 0.0f, 0.4f))
            .AppendCallback([] {})
            .SetLoops(-1, LoopType::Yoyo);
    }
    MeasureUpdates(state, runtime);
}
BENCHMARK(BM_TweenUpdate_Mixed);

} // namespace
