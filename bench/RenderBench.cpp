// 3D renderer cost on the offscreen GL context: one frame of 100 head-sized models of 15 mesh renderers
// each (1,500 renderers, 7 materials, per-head skin colours), every one in view.
//
// The timed region is the CPU side of Renderer::Render: gathering and culling renderers, sorting them
// into batches, filling the instance buffer and issuing the GL calls. glFinish runs outside it, so the
// rasterising is not counted; but llvmpipe shades and bins vertices on the calling thread while it takes
// the draw calls, so on this machine the time grows with the triangle count. "prepare_ms" is the
// renderer's own share (gathering, culling, sorting, instance data); the "Box" variants draw the same
// 1,500 renderers with 12-triangle parts to show the submission cost with little geometry behind it.
// Counters: draw calls, instanced batches, triangles and heap allocations per frame. "Moving" moves
// every head each frame, so every instance matrix is recomputed.
#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

struct HeadScene {
    std::vector<GameObject*> heads;
};

void AddPart(Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
             const Vector3& position, const Vector3& euler = Vector3(0.0f)) {
    GameObject* go = GameObject::Create("Part", parent);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalEulerAngles(euler);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(material));
}

// 15 renderers: head, 2 eyes, 2 pupils, mouth, 6 teeth, 2 horns, tongue. With `boxes`, every part is
// a 12-triangle box instead, which leaves the per-renderer cost with almost no geometry behind it.
HeadScene BuildHeads(bool boxes) {
    HeadScene scene;
    auto toon = [](unsigned hex) { return Material::Create(ShaderKind::ToonLit, Color::FromHex(hex)); };
    auto skin = toon(0xffc4a8), white = toon(0xffffff), pupil = toon(0x3b2e5a), mouth = toon(0x9e3b5a),
         tooth = toon(0xfffbea), horn = toon(0xffe08a), tongue = toon(0xff7f9f);
    auto pick = [&](std::shared_ptr<Mesh> detailed, float size) {
        return boxes ? MeshFactory::Box(Vector3(size)) : detailed;
    };
    auto headMesh = pick(MeshFactory::Sphere(1.2f, 32, 24), 2.4f);
    auto eyeMesh = pick(MeshFactory::Sphere(0.3f), 0.6f);
    auto pupilMesh = pick(MeshFactory::Sphere(0.14f), 0.28f);
    auto mouthMesh = pick(MeshFactory::Capsule(0.25f, 1.1f), 0.5f);
    auto toothMesh = pick(MeshFactory::RoundedBox({0.16f, 0.18f, 0.1f}, 0.04f, 2), 0.16f);
    auto hornMesh = pick(MeshFactory::Cone(0.22f, 0.6f), 0.4f);
    auto tongueMesh = pick(MeshFactory::Hemisphere(0.2f), 0.3f);
    for (int i = 0; i < 100; ++i) {
        GameObject* head = GameObject::Create("Head");
        head->transform().SetPosition({(i % 10) * 3.0f - 13.5f, (i / 10) * 3.0f - 13.5f, 0});
        head->transform().SetEulerAngles({0, 180, 0}); // faces the camera at -z
        head->AddComponent<MeshFilter>(headMesh);
        MeshRenderer* face = head->AddComponent<MeshRenderer>(skin);
        face->material()->SetColor(Color(1.0f, 0.7f + 0.003f * static_cast<float>(i), 0.6f));
        head->AddComponent<BlobShadow>();
        Transform* t = &head->transform();
        for (int side = -1; side <= 1; side += 2) {
            AddPart(t, eyeMesh, white, {side * 0.42f, 0.35f, 1.0f});
            AddPart(t, pupilMesh, pupil, {side * 0.42f, 0.38f, 1.27f});
            AddPart(t, hornMesh, horn, {side * 0.6f, 1.15f, 0.1f}, {0, 0, side * -20.0f});
        }
        AddPart(t, mouthMesh, mouth, {0, -0.35f, 1.02f}, {0, 0, 90});
        for (int k = 0; k < 6; ++k)
            AddPart(t, toothMesh, tooth, {-0.45f + k * 0.18f, -0.25f, 1.2f});
        AddPart(t, tongueMesh, tongue, {0, -0.45f, 1.05f}, {90, 0, 0});
        scene.heads.push_back(head);
    }
    GameObject* camera = GameObject::Create("Camera");
    camera->transform().SetPosition({0, 0, -50}); // every head in view
    camera->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->SetDirection({0.4f, -0.8f, 0.4f});
    return scene;
}

void RenderFrame(benchmark::State& state, bool moving, bool boxes) {
    Runtime runtime;
    SdlPlatform platform(SdlPlatformSettings{false, false, 0, false});
    std::string error;
    if (!platform.Initialize(PlatformOptions{}, error)) {
        state.SkipWithError(("no OpenGL ES 3 context: " + error).c_str());
        return;
    }
    HeadScene scene = BuildHeads(boxes);
    Renderer& renderer = platform.renderer();
    const int width = platform.width(), height = platform.height();
    renderer.Render(width, height); // uploads meshes and sizes buffers
    renderer.Finish();

    uint64_t allocations = 0;
    double prepare = 0.0;
    int frame = 0;
    for (auto _ : state) {
        if (moving) {
            state.PauseTiming();
            float bob = 0.1f * std::sin(static_cast<float>(++frame) * 0.1f);
            for (GameObject* head : scene.heads) {
                Vector3 p = head->transform().position();
                head->transform().SetPosition({p.x, p.y + bob, p.z});
            }
            state.ResumeTiming();
        }
        uint64_t before = AllocationCount();
        renderer.Render(width, height);
        allocations += AllocationCount() - before;
        prepare += renderer.stats().prepareMilliseconds;
        state.PauseTiming();
        renderer.Finish();
        state.ResumeTiming();
    }
    const RenderStats& stats = renderer.stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["batches"] = stats.batches;
    state.counters["renderers"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
    double iterations = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / iterations;
    state.counters["prepare_ms"] = prepare / iterations;
}

void BM_RenderHeadsStatic(benchmark::State& state) {
    RenderFrame(state, false, false);
}
void BM_RenderHeadsMoving(benchmark::State& state) {
    RenderFrame(state, true, false);
}
void BM_RenderBoxHeadsStatic(benchmark::State& state) {
    RenderFrame(state, false, true);
}
void BM_RenderBoxHeadsMoving(benchmark::State& state) {
    RenderFrame(state, true, true);
}

BENCHMARK(BM_RenderHeadsStatic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderHeadsMoving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBoxHeadsStatic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBoxHeadsMoving)->Unit(benchmark::kMillisecond);

} // namespace
