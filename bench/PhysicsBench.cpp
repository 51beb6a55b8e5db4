// Physics costs on a level-sized track: one fixed step with a moving trigger, the same with the track's
// pickups and heads animated, a downward ray from the brush, and an all-pairs test of the same scene for
// scale.
#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kBrushSpeed = 15.0f; // world units per second down the track
constexpr int kGroundLayer = 8;

// `count` colliders every 4 units down the track (heads, pickups, bars, decor), a floor under all of
// it, and the brush: a small trigger box at the start.
struct Track {
    explicit Track(int count) {
        length = 4.0f * static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            const float z = -4.0f * static_cast<float>(i) - 2.0f;
            GameObject* go = GameObject::Create("Item");
            switch (i % 5) {
            case 0: { // a head, turned a little
                go->transform().SetPosition({0, 0.5f, z});
                go->transform().SetEulerAngles({0, static_cast<float>(i % 7) * 5.0f, 0});
                go->AddComponent<BoxCollider>()->SetSize({2, 2, 1.5f});
                heads.push_back(go);
                break;
            }
            case 1:
            case 2: { // pickups
                go->transform().SetPosition({static_cast<float>(i % 3) - 1.0f, 0.5f, z});
                auto* sphere = go->AddComponent<SphereCollider>();
                sphere->SetRadius(0.4f);
                sphere->SetIsTrigger(true);
                pickups.push_back(go);
                break;
            }
            case 3: // an obstacle bar across the track
                go->transform().SetPosition({0, 1.2f, z});
                go->AddComponent<BoxCollider>()->SetSize({3, 0.3f, 0.3f});
                break;
            default: // decor beside the track
                go->transform().SetPosition({3.5f, 0.5f, z});
                go->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
                break;
            }
        }
        GameObject* floor = GameObject::Create("Floor");
        floor->SetLayer(kGroundLayer);
        floor->transform().SetPosition({0, -0.5f, -length * 0.5f});
        floor->AddComponent<BoxCollider>()->SetSize({4, 1, length + 10});

        brush = GameObject::Create("Brush");
        brush->AddComponent<BoxCollider>()->SetIsTrigger(true);
        brush->GetComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 1.2f});
        brush->transform().SetPosition({0, 0.5f, 0});
        runtime.physics().Step();
    }

    // Moves the brush one fixed step down the track, weaving across it, back to the start at the end.
    void MoveBrush() {
        brushZ -= kBrushSpeed * kStep;
        if (brushZ < -length)
            brushZ = 0.0f;
        brush->transform().SetPosition({std::sin(brushZ * 0.3f), 0.5f, brushZ});
    }

    Runtime runtime;
    GameObject* brush = nullptr;
    std::vector<GameObject*> heads;
    std::vector<GameObject*> pickups;
    float length = 0.0f;
    float brushZ = 0.0f;
};

void ReportPerStep(benchmark::State& state, uint64_t allocationsBefore) {
    state.counters["allocs/step"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsStepMovingTrigger(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    PhysicsWorld& world = track.runtime.physics();
    // Settle the reusable buffers before counting.
    for (int i = 0; i < 600; ++i) {
        track.MoveBrush();
        world.Step();
    }
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        track.MoveBrush();
        world.Step();
    }
    ReportPerStep(state, before);
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
}
BENCHMARK(BM_PhysicsStepMovingTrigger)->Arg(50)->Arg(500)->Arg(2000);

// Every pickup spins and every head sways each step: three fifths of the track are re-read each step,
// and the heads (a fifth) re-tested; spheres turning in place keep their volume, so they are not.
void BM_PhysicsStepAnimatedTrack(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    PhysicsWorld& world = track.runtime.physics();
    float angle = 0.0f;
    auto animate = [&] {
        angle += 3.0f;
        const Quaternion spin = math::Euler({0, angle, 0});
        const Quaternion sway = math::Euler({0, 10.0f * std::sin(angle * 0.05f), 0});
        for (GameObject* pickup : track.pickups)
            pickup->transform().SetRotation(spin);
        for (GameObject* head : track.heads)
            head->transform().SetRotation(sway);
    };
    for (int i = 0; i < 600; ++i) {
        animate();
        track.MoveBrush();
        world.Step();
    }
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        animate();
        track.MoveBrush();
        world.Step();
    }
    ReportPerStep(state, before);
    state.counters["animated"] = static_cast<double>(track.pickups.size() + track.heads.size());
}
BENCHMARK(BM_PhysicsStepAnimatedTrack)->Arg(500);

void BM_PhysicsRaycastDown(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    PhysicsWorld& world = track.runtime.physics();
    const uint32_t ground = 1u << kGroundLayer;
    RaycastHit hit;
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        track.MoveBrush();
        const Vector3 origin = track.brush->transform().position();
        benchmark::DoNotOptimize(world.Raycast(origin, {0, -1, 0}, hit, INFINITY, ground));
        benchmark::DoNotOptimize(world.Raycast(origin + Vector3(0, 2, 0), {0, -1, 0}, hit));
    }
    ReportPerStep(state, before);
}
BENCHMARK(BM_PhysicsRaycastDown)->Arg(500);

// For scale: testing every pair of the same track once, without any broad phase.
void BM_AllPairsReference(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    std::vector<WorldShape> shapes;
    track.runtime.ForEachObject([&](GameObject& go) {
        if (auto* collider = go.GetComponent<Collider>())
            shapes.push_back(collider->worldShape());
    });
    for (auto _ : state) {
        int overlaps = 0;
        for (size_t i = 0; i < shapes.size(); ++i)
            for (size_t j = i + 1; j < shapes.size(); ++j)
                overlaps += shapes[i].Overlaps(shapes[j]) ? 1 : 0;
        benchmark::DoNotOptimize(overlaps);
    }
}
BENCHMARK(BM_AllPairsReference)->Arg(500);

} // namespace
