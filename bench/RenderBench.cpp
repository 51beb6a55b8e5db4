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
//
// The "HomeScreen" variants add a full-screen interface over the heads: a realistic home screen of about
// 40 widgets (panels, rounded buttons with labels, icons, a masked progress bar, text lines) drawn by a
// UiRenderer straight after the 3D pass, as the platform's render hook does. Between iterations the runtime
// runs a frame with no render hooks, so every timed frame is a new frame to the interface and its layout
// pass reruns, as in the game. The time column is the 3D pass plus the interface; "cpu_3d_ms" and
// "prepare_ms" are the 3D renderer's, "ui_ms" the interface's whole submit (layout, geometry, upload,
// draws); "allocs_per_frame" counts both. "BM_HomeScreenDrawList" is the interface's own CPU work alone
// (layout and geometry, no GL).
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
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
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

// ---------------------------------------------------------------- home screen

const Color kInk = Color::FromHex(0x2A1F4A);

RectTransform* Area(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position,
                    Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Place(anchor, position, size);
    return rt;
}

Image* Panel(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size,
             Color color, float radius = 0.0f) {
    Image* image = Area(name, parent, anchor, position, size)->gameObject().AddComponent<Image>();
    image->SetColor(color);
    image->SetCornerRadius(radius);
    return image;
}

Image* IconImage(RectTransform* parent, Icon icon, Vector2 anchor, Vector2 position, float size) {
    Image* image =
        Panel(std::string(IconFactory::Name(icon)), parent, anchor, position, {size, size}, {1, 1, 1, 1});
    image->SetSprite(IconFactory::Get(icon));
    image->SetRaycastTarget(false);
    return image;
}

Text* Label(RectTransform* parent, const std::string& value, float size, TextAnchor alignment) {
    Text* text = RectTransform::Create(value, parent)->gameObject().AddComponent<Text>();
    text->rectTransform().StretchToParent();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetAlignment(alignment);
    text->SetOutlineColor(kInk);
    text->SetOutlineWidth(size * 0.09f);
    text->SetShadowColor({0.1f, 0.05f, 0.25f, 0.45f});
    text->SetShadowOffset({0, -size * 0.08f});
    text->SetRaycastTarget(false);
    return text;
}

// A chunky rounded button: face, darker bottom edge, outline, and a label (and an icon when given).
Image* RoundButton(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position,
                   Vector2 size, unsigned hex, const std::string& label, float labelSize) {
    Image* face = Panel(name, parent, anchor, position, size, Color::FromHex(hex), size.y * 0.3f);
    face->SetBottomEdge(size.y * 0.12f);
    face->SetTopHighlight(0.3f);
    face->SetOutlineWidth(6);
    face->SetOutlineColor(kInk);
    if (!label.empty()) {
        RectTransform* area = RectTransform::Create("Label", &face->rectTransform());
        area->StretchToParent(0, size.y * 0.12f, 0, 0);
        Label(area, label, labelSize, TextAnchor::MiddleCenter);
    }
    return face;
}

// The home screen: top bar with counters and settings, level title and progress, a big play button, a
// row of four feature buttons, tip lines, and a bottom bar of five tabs: 55 rects, 44 of them drawn.
Canvas* BuildHomeScreen() {
    Canvas* canvas = Canvas::Create("Home");
    RectTransform* root = &canvas->rectTransform();

    Image* top = Panel("TopBar", root, {0.5f, 1}, {0, 0}, {1080, 190}, {0.12f, 0.1f, 0.3f, 0.35f});
    RectTransform* bar = &top->rectTransform();
    Image* gems = Panel("Gems", bar, {0, 0.5f}, {60, -10}, {300, 100}, {0.12f, 0.1f, 0.3f, 0.55f}, 50);
    IconImage(&gems->rectTransform(), Icon::Gem, {0, 0.5f}, {-10, 0}, 120);
    Label(Area("Amount", &gems->rectTransform(), {1, 0.5f}, {-24, 0}, {180, 100}), "1250", 64,
          TextAnchor::MiddleRight);
    Image* coins = Panel("Coins", bar, {0, 0.5f}, {400, -10}, {300, 100}, {0.12f, 0.1f, 0.3f, 0.55f}, 50);
    IconImage(&coins->rectTransform(), Icon::Coin, {0, 0.5f}, {-10, 0}, 120);
    Label(Area("Amount", &coins->rectTransform(), {1, 0.5f}, {-24, 0}, {180, 100}), "380", 64,
          TextAnchor::MiddleRight);
    Image* settings = RoundButton("Settings", bar, {1, 0.5f}, {-40, -10}, {130, 130}, 0x8FA8FF, "", 0);
    IconImage(&settings->rectTransform(), Icon::Gear, {0.5f, 0.5f}, {0, 8}, 90);

    Label(Area("Level", root, {0.5f, 1}, {0, -250}, {900, 160}), "LEVEL 12", 130, TextAnchor::MiddleCenter);
    Image* track = Panel("Progress", root, {0.5f, 1}, {0, -430}, {700, 60}, {0.12f, 0.1f, 0.3f, 0.6f}, 30);
    track->gameObject().AddComponent<RectMask>();
    Image* fill =
        Panel("Fill", &track->rectTransform(), {0.5f, 0.5f}, {0, 0}, {680, 42}, Color::FromHex(0xFFB02E), 21);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.65f);
    fill->SetTopHighlight(0.35f);
    IconImage(root, Icon::Trophy, {0.5f, 1}, {400, -400}, 110);

    Image* play = RoundButton("Play", root, {0.5f, 0}, {0, 520}, {640, 220}, 0x5BD84A, "PLAY", 120);
    IconImage(&play->rectTransform(), Icon::Video, {0, 0.5f}, {40, 14}, 100);

    Image* row = Panel("Features", root, {0.5f, 0}, {0, 300}, {1000, 190}, {1, 1, 1, 0.85f}, 40);
    row->SetBottomEdge(14);
    auto* layout = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    layout->SetPadding({24, 24, 16, 30});
    layout->SetSpacing(16);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    layout->SetChildForceExpand(false, false);
    const std::pair<Icon, const char*> features[] = {
        {Icon::Chest, "SHOP"}, {Icon::Star, "SKINS"}, {Icon::Check, "TASKS"}, {Icon::Padlock, "VIP"}};
    for (auto [icon, name] : features) {
        Image* button =
            RoundButton(name, &row->rectTransform(), {0.5f, 0.5f}, {0, 0}, {220, 150}, 0xFF8FC7, "", 0);
        button->gameObject().AddComponent<LayoutElement>()->SetPreferredSize(220, 150);
        IconImage(&button->rectTransform(), icon, {0.5f, 1}, {0, -10}, 80);
        Label(Area("Caption", &button->rectTransform(), {0.5f, 0}, {0, 24}, {220, 50}), name, 40,
              TextAnchor::MiddleCenter);
    }

    Label(Area("Tip", root, {0.5f, 0}, {0, 800}, {1000, 70}), "HOLD TO BRUSH, LET GO TO LIFT", 46,
          TextAnchor::MiddleCenter);
    Label(Area("Mission", root, {0.5f, 0}, {0, 870}, {1000, 70}), "MISSION: CLEAN 20 HEADS", 46,
          TextAnchor::MiddleCenter);

    Image* nav = Panel("BottomBar", root, {0.5f, 0}, {0, 0}, {1080, 170}, {0.12f, 0.1f, 0.3f, 0.7f});
    const Icon tabs[] = {Icon::Chest, Icon::Star, Icon::Trophy, Icon::Gem, Icon::Gear};
    for (int i = 0; i < 5; ++i) {
        Image* tab =
            RoundButton("Tab", &nav->rectTransform(), {0, 0.5f}, {40.0f + static_cast<float>(i) * 204.0f, 6},
                        {184, 130}, i == 2 ? 0xFFD23F : 0x8FA8FF, "", 0);
        IconImage(&tab->rectTransform(), tabs[i], {0.5f, 0.5f}, {0, 8}, 84);
    }
    Image* badge =
        Panel("Badge", &nav->rectTransform(), {0, 0.5f}, {190, 60}, {56, 56}, {1, 0.3f, 0.35f, 1}, 28);
    Label(&badge->rectTransform(), "3", 40, TextAnchor::MiddleCenter);
    return canvas;
}

size_t CountRects(const RectTransform& rt) {
    size_t n = 1;
    for (Transform* child : rt.transform().children())
        if (RectTransform* c = RectTransform::Find(*child))
            n += CountRects(*c);
    return n;
}

double Elapsed(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

void RenderHomeScreenFrame(benchmark::State& state, bool moving, bool boxes) {
    Runtime runtime;
    SdlPlatform platform(SdlPlatformSettings{false, false, 0, false});
    std::string error;
    if (!platform.Initialize(PlatformOptions{}, error)) {
        state.SkipWithError(("no OpenGL ES 3 context: " + error).c_str());
        return;
    }
    // Frames between iterations only advance time; the timed region draws.
    runtime.ClearRenderHooks();
    UiRenderer ui; // released before the platform closes the context
    HeadScene scene = BuildHeads(boxes);
    Canvas* home = BuildHomeScreen();
    Renderer& renderer = platform.renderer();
    const int width = platform.width(), height = platform.height();
    runtime.Frame(1.0f / 60.0f);
    renderer.Render(width, height);
    ui.Render(Canvas::SortedCanvases(), width, height); // uploads atlases, sizes buffers
    renderer.Finish();

    uint64_t allocations = 0;
    double prepare = 0.0, cpu3d = 0.0, uiMs = 0.0;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.Frame(1.0f / 60.0f);
        if (moving) {
            float bob = 0.1f * std::sin(static_cast<float>(++frame) * 0.1f);
            for (GameObject* head : scene.heads) {
                Vector3 p = head->transform().position();
                head->transform().SetPosition({p.x, p.y + bob, p.z});
            }
        }
        state.ResumeTiming();
        uint64_t before = AllocationCount();
        renderer.Render(width, height);
        auto uiStart = std::chrono::steady_clock::now();
        ui.Render(Canvas::SortedCanvases(), width, height);
        uiMs += Elapsed(uiStart);
        allocations += AllocationCount() - before;
        prepare += renderer.stats().prepareMilliseconds;
        cpu3d += renderer.stats().cpuMilliseconds;
        state.PauseTiming();
        renderer.Finish();
        state.ResumeTiming();
    }
    const RenderStats& stats = renderer.stats();
    double iterations = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["ui_draw_calls"] = ui.lastDrawCalls();
    state.counters["ui_elements"] = static_cast<double>(CountRects(home->rectTransform()));
    state.counters["ui_vertices"] = static_cast<double>(ui.drawList().vertices().size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / iterations;
    state.counters["prepare_ms"] = prepare / iterations;
    state.counters["cpu_3d_ms"] = cpu3d / iterations;
    state.counters["ui_ms"] = uiMs / iterations;
}

void BM_RenderHeadsHomeScreenStatic(benchmark::State& state) {
    RenderHomeScreenFrame(state, false, false);
}
void BM_RenderHeadsHomeScreenMoving(benchmark::State& state) {
    RenderHomeScreenFrame(state, true, false);
}
void BM_RenderBoxHeadsHomeScreenStatic(benchmark::State& state) {
    RenderHomeScreenFrame(state, false, true);
}

// The interface's CPU side alone, each iteration a new frame: layout pass and geometry of every element.
void BM_HomeScreenDrawList(benchmark::State& state) {
    Runtime runtime;
    BuildHomeScreen();
    UiDrawList list;
    list.Build(Canvas::SortedCanvases());
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.Frame(1.0f / 60.0f);
        state.ResumeTiming();
        uint64_t before = AllocationCount();
        list.Clear();
        list.Build(Canvas::SortedCanvases());
        allocations += AllocationCount() - before;
    }
    double iterations = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / iterations;
    state.counters["graphics"] = static_cast<double>(list.graphicCount());
    state.counters["batches"] = static_cast<double>(list.batches().size());
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}

BENCHMARK(BM_RenderHeadsHomeScreenStatic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderHeadsHomeScreenMoving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBoxHeadsHomeScreenStatic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeScreenDrawList)->Unit(benchmark::kMicrosecond);

} // namespace
