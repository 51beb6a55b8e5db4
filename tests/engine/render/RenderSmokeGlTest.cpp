// Draws real frames through SdlPlatform on SDL's offscreen driver (EGL, no display) and checks the
// pixels that come back. Without an OpenGL ES 3 context it fails on CI and is skipped elsewhere.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/MissingOnThisMachine.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb_image.h>
#pragma GCC diagnostic pop

using namespace engine;

namespace {

// The three sky colours lie far apart, so a pixel from the wrong part of the gradient falls
// outside the tolerance.
constexpr Color kSkyTop{0.20f, 0.45f, 0.95f};
constexpr Color kSkyMiddle{0.95f, 0.85f, 0.30f};
constexpr Color kSkyBottom{0.15f, 0.75f, 0.35f};
constexpr Color kRed{1.0f, 0.0f, 0.0f};

// Pixels as four bytes each, top row first, whether read back from the platform or decoded from a
// PNG, so both are checked through the same At.
struct Image {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;

    // (x, y) from the top left.
    Color At(int x, int y) const {
        // Row times width plus column, times four bytes. In a frame 540 wide, (270, 480) starts at
        // byte (480 * 540 + 270) * 4 = 1037880. Nothing checks the range, so callers must stay
        // inside the image.
        const uint8_t* p =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance = 3.0f / 255.0f) {
    // The worst channel decides, and alpha is left out. The default tolerance of 3/255 absorbs
    // rounding to bytes: 0.45 is stored as 115 and comes back as about 0.451.
    float d = std::max(
        {std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
    if (d <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

// The position is local to the parent, or a world position when there is none. Mesh and material
// are shared pointers, so one of each can serve many models.
GameObject* MakeModel(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                      const Vector3& position, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(material));
    return go;
}

Camera* MakeCamera(const Vector3& position, const Vector3& lookAt) {
    GameObject* go = GameObject::Create("Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(position);
    // Must follow SetPosition, because the direction to the target depends on where the camera
    // stands.
    go->transform().LookAt(lookAt);
    return go->AddComponent<Camera>();
}

// Each test gets its own runtime and platform, while the render settings are static and have to be
// reset around it. A test builds its scene, calls Frame, then checks pixels or the renderer's
// statistics.
class RenderSmokeGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        std::string error;
        if (!platform.Initialize(PlatformOptions{}, error))
            FOAMLANE_MISSING_ON_THIS_MACHINE(std::string("no OpenGL ES 3 context on this machine (") + error +
                                             ")");
    }
    // Sky, fog and the horizon switch would otherwise carry over into whichever test runs next.
    void TearDown() override { RenderSettings::Reset(); }

    // Runs one frame and reads it back without presenting it. Tests about presented frames or
    // screenshots call Present themselves.
    Image Frame() {
        runtime.Frame(1.0f / 60.0f);
        Image image;
        std::string error;
        EXPECT_TRUE(platform.ReadFramePixels(image.rgba, image.width, image.height, error)) << error;
        return image;
    }

    // Covers the latest frame alone and does not add up, so read it right after Frame.
    const RenderStats& stats() { return platform.renderer().stats(); }

    // Declared first: the platform goes before the runtime whose hook it added.
    Runtime runtime;
    SdlPlatform platform;
};

TEST_F(RenderSmokeGlTest, SkyGradientAndUnlitBoxLandWhereExpected) {
    auto sky = std::make_shared<Material>(ShaderKind::Sky);
    sky->SetColor("_SkyColor1", kSkyTop);
    sky->SetColor("_SkyColor2", kSkyMiddle);
    sky->SetColor("_SkyColor3", kSkyBottom);
    RenderSettings::SetSkybox(sky);
    MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeModel("Box", MeshFactory::Box(), Material::Create(ShaderKind::Unlit, kRed), {0, 0, 0});

    Image image = Frame();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    // Samples sit a little inside the edges. Column 4 passes to the left of the box, so at half
    // height it shows sky, while the centre shows the box.
    EXPECT_TRUE(Near(image.At(270, 1), kSkyTop));
    EXPECT_TRUE(Near(image.At(270, 958), kSkyBottom));
    // Wider tolerance, because the gradient changes from row to row here and row 480 lies just off
    // the exact middle.
    EXPECT_TRUE(Near(image.At(4, 480), kSkyMiddle, 0.02f));
    EXPECT_TRUE(Near(image.At(270, 480), kRed));

    // After Present the screenshot still holds the finished frame, top row first.
    platform.Present();
    std::string error;
    ASSERT_TRUE(platform.Screenshot("render-smoke.png", error)) << error;
    std::ifstream file("render-smoke.png", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    // 33 bytes are the 8 of the signature plus the complete first chunk: 4 length, 4 type, 13 data
    // and 4 checksum. The fixed offsets read below all lie within them.
    ASSERT_GT(bytes.size(), 33u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    // PNG stores numbers with the highest byte first. Width 540 is the bytes 0, 0, 2, 28, and 2 *
    // 256 + 28 = 540; the width starts at byte 16 and the height at 20.
    auto bigEndian = [&](size_t at) {
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    EXPECT_EQ(bigEndian(16), 540);
    EXPECT_EQ(bigEndian(20), 960);

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the decoder deliver RGBA whatever the file holds, which is the
    // layout Image::At needs.
    unsigned char* decoded = stbi_load("render-smoke.png", &w, &h, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    // Copies the pixels, so the decoder's own buffer can be freed straight away.
    Image png{std::vector<uint8_t>(decoded, decoded + static_cast<size_t>(w) * static_cast<size_t>(h) * 4), w,
              h};
    stbi_image_free(decoded);
    EXPECT_TRUE(Near(png.At(270, 1), kSkyTop));
    EXPECT_TRUE(Near(png.At(270, 480), kRed));
}

// With the sky following the horizon, its gradient starts at the horizon line wherever the camera
// looks: colour 3 on and under the line, colour 2 half way up, colour 1 at the top of the screen.
TEST_F(RenderSmokeGlTest, ASkyThatFollowsTheHorizonClimbsFromTheHorizonLine) {
    auto sky = std::make_shared<Material>(ShaderKind::Sky);
    sky->SetColor("_SkyColor1", kSkyTop);
    sky->SetColor("_SkyColor2", kSkyMiddle);
    sky->SetColor("_SkyColor3", kSkyBottom);
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetSkyFollowsHorizon(true);
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    // Half the vertical angle in radians: its tangent is the distance from the screen's centre to
    // its top edge at depth 1, which is the scale for placing the horizon.
    const float halfFov = camera->fieldOfView * 0.5f * math::kDeg2Rad;
    for (float pitchDown : {0.0f, 15.0f}) {
        SCOPED_TRACE(pitchDown);
        const float p = pitchDown * math::kDeg2Rad;
        // A target tan(p) below the eye at distance 1 tilts the view down by exactly p.
        camera->transform().LookAt({0, -std::tan(p), 1});
        const Image image = Frame();
        ASSERT_EQ(image.height, 960);
        // Rows counted from the top.
        const float horizon = std::tan(p) / std::tan(halfFov) * 0.5f + 0.5f;
        // The horizon is a height from 0 at the bottom to 1 at the top, so it is flipped to count
        // rows from above. Level, it is 0.5 and gives row 480; looking down moves it up the
        // screen.
        const int horizonRow = static_cast<int>((1.0f - horizon) * 960.0f);
        // Half way between the horizon and the top edge. With a level camera that is height 0.75,
        // row 240.
        const int middleRow = static_cast<int>((1.0f - (horizon + 1.0f) * 0.5f) * 960.0f);
        EXPECT_TRUE(Near(image.At(4, 1), kSkyTop, 0.02f));
        EXPECT_TRUE(Near(image.At(4, middleRow), kSkyMiddle, 0.03f));
        // Three rows under the line, so rounding of the row cannot land the sample in the gradient
        // above.
        EXPECT_TRUE(Near(image.At(4, horizonRow + 3), kSkyBottom));
        EXPECT_TRUE(Near(image.At(4, 958), kSkyBottom));
    }
    // Off again: the gradient fills the whole screen.
    RenderSettings::SetSkyFollowsHorizon(false);
    // The same 15 degree tilt as before, but now the middle colour is back at half height, where
    // the horizon mode would show the bottom colour.
    camera->transform().LookAt({0, -std::tan(15.0f * math::kDeg2Rad), 1});
    const Image plain = Frame();
    EXPECT_TRUE(Near(plain.At(4, 480), kSkyMiddle, 0.02f));
    EXPECT_TRUE(Near(plain.At(4, 958), kSkyBottom));
}

// What a screenshot between frames holds: the frame presented last, even when the scene has changed since
// (objects destroyed at the end of a frame, a protocol command), until the next frame begins; once the
// frame is on screen and the loop waits, the scene as it stands; the next frame draws afresh.
TEST_F(RenderSmokeGlTest, AScreenshotBetweenFramesHoldsThePresentedFrame) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    GameObject* box =
        MakeModel("Box", MeshFactory::Box(), Material::Create(ShaderKind::Unlit, kRed), {0, 0, 0});
    ASSERT_TRUE(Near(Frame().At(270, 480), kRed));
    platform.Present();

    // Far out of view, so a red centre from here on can come only from the frame already drawn.
    box->transform().SetLocalPosition({100, 0, 0});
    Image shot;
    std::string error;
    ASSERT_TRUE(platform.ReadFramePixels(shot.rgba, shot.width, shot.height, error)) << error;
    EXPECT_TRUE(Near(shot.At(270, 480), kRed)) << "the presented frame, not the scene drawn again";

    // A wait of zero seconds is enough to mark the frame as shown. The next read then draws the
    // current scene, in which the box is gone.
    platform.WaitForEvents(0.0f);
    ASSERT_TRUE(platform.ReadFramePixels(shot.rgba, shot.width, shot.height, error)) << error;
    EXPECT_FALSE(Near(shot.At(270, 480), kRed)) << "on screen already: the scene as it stands";

    box->transform().SetLocalPosition({0, 0, 0});
    // Presenting once more before a new frame must not make that frame reuse older pixels.
    platform.Present();
    EXPECT_TRUE(Near(Frame().At(270, 480), kRed));
}

TEST_F(RenderSmokeGlTest, ScreenshotBeforeAnyFrameFailsWithAMessage) {
    std::string error;
    EXPECT_FALSE(platform.Screenshot("never.png", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(RenderSmokeGlTest, SameMeshAndMaterialBatchIntoOneInstancedDraw) {
    MakeCamera({0, 0, -30}, {0, 0, 0});
    auto mesh = MeshFactory::Sphere(0.4f);
    auto plain = Material::Create(ShaderKind::ToonLit, Color::FromHex(0xffb3c7));
    auto shiny = plain->Clone();
    // A differing float keeps the clone out of the first batch, although it shares the colour and
    // shader.
    shiny->SetFloat("_Specular", 0.8f);
    // 15 columns by 10 rows, x from -7 to 7 and y from -5 to 4; i / 15 is integer division and
    // gives the row. The camera stands 30 away so that nothing is culled and all instances count.
    for (int i = 0; i < 150; ++i) {
        GameObject* go = MakeModel("Ball", mesh, plain, {(i % 15) - 7.0f, (i / 15) - 5.0f, 0});
        // A per-renderer copy that differs only in colour still batches.
        go->GetComponent<MeshRenderer>()->material()->SetColor(Color(0.5f + (i % 5) * 0.1f, 0.6f, 0.8f));
    }
    // Another 10 by 5 block above the first, with y from 6 to 10.
    for (int i = 0; i < 50; ++i)
        MakeModel("Shiny", mesh, shiny, {(i % 10) - 5.0f, 6.0f + (i / 10), 0});

    Frame();
    EXPECT_EQ(stats().batches, 2);
    EXPECT_EQ(stats().instances, 200);
    EXPECT_EQ(stats().drawCalls, 3); // sky + two batches
    // The sky counts as one triangle; the rest is the sphere's triangle count for each of the 200
    // instances.
    EXPECT_EQ(stats().triangles, 1 + 200 * static_cast<int>(mesh->triangleCount()));
}

// One model is moved through the cases, so the instance count is either 0 or 1. An object on a
// masked layer is skipped without being counted as culled; that number stands for objects outside
// the view.
TEST_F(RenderSmokeGlTest, LayersOutsideTheMaskAndObjectsOutsideTheViewAreNotDrawn) {
    struct Case {
        const char* name;
        int layer;
        Vector3 position;
        bool drawn;
        bool culled;
    };
    const Case cases[] = {
        {"in view", 0, {0, 0, 0}, true, false},
        {"masked layer", 5, {0, 0, 0}, false, false},
        {"behind the camera", 0, {0, 0, -20}, false, true},
        {"far to the side", 0, {200, 0, 0}, false, true},
    };
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    // All bits but number 5, so the other layers stay visible.
    camera->cullingMask = ~(1u << 5);
    GameObject* model =
        MakeModel("Box", MeshFactory::Box(), Material::Create(ShaderKind::ToonLit), {0, 0, 0});
    for (const Case& c : cases) {
        model->SetLayer(c.layer);
        model->transform().SetPosition(c.position);
        Frame();
        EXPECT_EQ(stats().instances == 1, c.drawn) << c.name;
        EXPECT_EQ(stats().culled == 1, c.culled) << c.name;
    }
}

// No object is put on the preview layer, so the texture holds nothing but the preview camera's
// background. Seeing that colour on the quad proves the texture was filled before the main camera
// drew, within a single frame.
TEST_F(RenderSmokeGlTest, CameraIntoRenderTextureFeedsATexturedQuadTheSameFrame) {
    constexpr int kPreviewLayer = 6;
    constexpr Color kPreviewBackground{0.1f, 0.9f, 0.2f};
    auto target = std::make_shared<RenderTexture>(64, 64);
    GameObject* previewGo = GameObject::Create("Preview");
    previewGo->transform().SetPosition({100, 0, -5});
    Camera* preview = previewGo->AddComponent<Camera>();
    preview->targetTexture = target;
    preview->clearFlags = CameraClearFlags::SolidColor;
    preview->backgroundColor = kPreviewBackground;
    preview->cullingMask = 1u << kPreviewLayer;

    Camera* main = MakeCamera({0, 0, -2}, {0, 0, 0});
    main->cullingMask = ~(1u << kPreviewLayer);
    auto screen = Material::Create(ShaderKind::Unlit);
    // Taken before any frame has been drawn; the texture id is checked after the frame, when it
    // must exist.
    screen->SetTexture("_MainTex", target->colorTexture());
    screen->SetFloat("_Cull", 0.0f);
    MakeModel("Screen", MeshFactory::Quad(), screen, {0, 0, 0});

    Image image = Frame();
    EXPECT_NE(target->textureId(), 0u);
    EXPECT_EQ(stats().cameras, 2);
    EXPECT_TRUE(Near(image.At(270, 480), kPreviewBackground));
}

TEST_F(RenderSmokeGlTest, TransparentSurfaceBlendsWithWhatIsBehind) {
    auto sky = std::make_shared<Material>(ShaderKind::Sky);
    // One colour throughout, so the background behind the glass does not depend on the row.
    for (const char* name : {"_SkyColor1", "_SkyColor2", "_SkyColor3"})
        sky->SetColor(name, Color(0, 0, 1));
    RenderSettings::SetSkybox(sky);
    MakeCamera({0, 0, -5}, {0, 0, 0});
    auto glass = Material::Create(ShaderKind::Transparent, kRed);
    glass->SetFloat("_Lit", 0.0f);
    glass->SetFloat("_Opacity", 0.5f);
    MakeModel("Glass", MeshFactory::Box(), glass, {0, 0, 0});

    Image image = Frame();
    // Half red over full blue gives (0.5, 0, 0.5). This also shows that the box blends once: if
    // its far side were drawn as well, red would reach 0.75 and blue fall to 0.25.
    EXPECT_TRUE(Near(image.At(270, 480), Color(0.5f, 0.0f, 0.5f), 0.02f));
}

// A toy scene in the game's look, written to render-showcase.png beside the test for a human to look at.
TEST_F(RenderSmokeGlTest, ShowcaseSceneRendersAndIsSaved) {
    auto sky = std::make_shared<Material>(ShaderKind::Sky);
    sky->SetColor("_SkyColor1", Color::FromHex(0x7ec8ff));
    sky->SetColor("_SkyColor2", Color::FromHex(0xc9e8ff));
    sky->SetColor("_SkyColor3", Color::FromHex(0xffe1ef));
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color::FromHex(0xffe1ef));
    RenderSettings::SetFogDistances(25.0f, 70.0f);

    GameObject* sun = GameObject::Create("Sun");
    Light* light = sun->AddComponent<Light>();
    light->SetDirection({0.45f, -0.8f, -0.4f});

    MakeCamera({0, 4.2f, 5.5f}, {0, 1.4f, -5});

    // Makes a new material on each call, so the ones used by several models are kept in variables
    // below.
    auto toon = [](unsigned hex) { return Material::Create(ShaderKind::ToonLit, Color::FromHex(hex)); };
    // Track: a long pastel lane with raised borders.
    MakeModel("Track", MeshFactory::Plane({6, 80}), toon(0xa8e6cf), {0, 0, -30});
    auto border = toon(0xffd3b6);
    // Runs for -1 and 1 to mirror the border. At x = 3.3 and 0.6 wide, it begins at 3.0, the edge
    // of the 6 wide lane.
    for (int side = -1; side <= 1; side += 2)
        MakeModel("Border", MeshFactory::RoundedBox({0.6f, 0.5f, 80}, 0.2f), border,
                  {side * 3.3f, 0.25f, -30});

    // Heads down the lane, each a big sphere with eyes, a mouth and a row of teeth.
    auto skin = toon(0xffc4a8);
    auto monster = toon(0xb8f2a0);
    auto white = toon(0xffffff);
    auto pupil = toon(0x3b2e5a);
    auto mouth = toon(0x9e3b5a);
    auto tooth = toon(0xfffbea);
    auto horn = toon(0xffe08a);
    // Four heads at z = -4, -10, -16 and -22, alternating left and right; the odd ones are
    // monsters with horns.
    for (int i = 0; i < 4; ++i) {
        bool isMonster = i % 2 == 1;
        GameObject* head = MakeModel("Head", MeshFactory::Sphere(1.2f, 32, 24), isMonster ? monster : skin,
                                     {i % 2 == 0 ? -1.4f : 1.4f, 1.25f, -4.0f - i * 6.0f});
        head->AddComponent<BlobShadow>()->radius = 1.4f;
        Transform* t = &head->transform();
        for (int side = -1; side <= 1; side += 2) {
            MakeModel("Eye", MeshFactory::Sphere(0.3f), white, {side * 0.42f, 0.35f, 1.0f}, t);
            MakeModel("Pupil", MeshFactory::Sphere(0.14f), pupil, {side * 0.42f, 0.38f, 1.27f}, t);
            if (isMonster) {
                GameObject* h =
                    MakeModel("Horn", MeshFactory::Cone(0.22f, 0.6f), horn, {side * 0.6f, 1.15f, 0.1f}, t);
                // The sign follows the side, so both horns lean outward instead of tilting the
                // same way.
                h->transform().SetLocalEulerAngles({0, 0, side * -20.0f});
            }
        }
        // The mouth smiles through a blend shape that lifts its ends.
        GameObject* lips = GameObject::Create("Mouth", t);
        lips->transform().SetLocalPosition({0, -0.35f, 1.02f});
        lips->transform().SetLocalEulerAngles({0, 0, 90});
        // The blend shape is added to a clone, which leaves the factory's capsule without it.
        auto smile = MeshFactory::Capsule(0.25f, 1.1f)->Clone();
        // One offset per vertex, in the order of positions(). It grows with the square of the
        // distance from the middle: 0 at the centre and 0.5 * 0.4 * 0.4 = 0.08 at y = 0.4, which
        // bends the capsule into a curve.
        std::vector<Vector3> lift;
        for (const Vector3& v : smile->positions())
            lift.push_back({0.5f * v.y * v.y, 0, 0}); // local x points up once turned by 90 degrees
        smile->AddBlendShape("Smile", lift);
        auto* face = lips->AddComponent<SkinnedMeshRenderer>(smile, mouth);
        // The nearest head smiles at full weight while the others keep the straight mouth, so one
        // frame shows both ends of the range.
        face->SetBlendShapeWeight(face->GetBlendShapeIndex("Smile"), i == 0 ? 100.0f : 0.0f);
        // Centres at -0.27, -0.09, 0.09 and 0.27; teeth 0.16 wide leave gaps of 0.02.
        for (int k = 0; k < 4; ++k)
            MakeModel("Tooth", MeshFactory::RoundedBox({0.16f, 0.18f, 0.1f}, 0.04f), tooth,
                      {-0.27f + k * 0.18f, -0.25f, 1.2f}, t);
    }

    // The toothbrush: handle, neck, head with bristles and a blob of paste.
    GameObject* brush = GameObject::Create("Brush");
    brush->transform().SetPosition({0, 1.1f, 0.6f});
    brush->AddComponent<BlobShadow>()->radius = 0.6f;
    // Parent of the brush parts, whose positions below are therefore relative to the brush.
    Transform* b = &brush->transform();
    MakeModel("Handle", MeshFactory::RoundedBox({0.5f, 0.3f, 2.2f}, 0.14f), toon(0x7fb8ff), {0, 0, 1.2f}, b);
    MakeModel("Neck", MeshFactory::RoundedBox({0.3f, 0.2f, 0.7f}, 0.09f), toon(0xffffff), {0, 0, -0.1f}, b);
    MakeModel("BrushHead", MeshFactory::RoundedBox({0.5f, 0.2f, 0.8f}, 0.08f), toon(0x7fb8ff), {0, 0, -0.75f},
              b);
    auto bristle = toon(0xe8f7ff);
    // 3 by 4 bristles under the brush head, x from -0.14 to 0.14 and z from -1.02 to -0.51.
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 4; ++z)
            MakeModel("Bristle", MeshFactory::Cylinder(0.06f, 0.3f, 12), bristle,
                      {-0.14f + x * 0.14f, -0.22f, -1.02f + z * 0.17f}, b);
    // A quarter turn about x lays the capsule, which stands along y, lengthwise along the brush.
    MakeModel("Paste", MeshFactory::Capsule(0.16f, 0.7f), toon(0xfafcff), {0, -0.45f, -0.75f}, b)
        ->transform()
        .SetLocalEulerAngles({90, 0, 0});

    // A gem ring, a bubble and sparkles.
    GameObject* ring =
        MakeModel("Ring", MeshFactory::Torus(0.5f, 0.12f), toon(0xff9ecf), {1.8f, 1.6f, -1.0f});
    ring->transform().SetLocalEulerAngles({70, 20, 0});
    auto bubble = Material::Create(ShaderKind::Transparent, Color::FromHex(0xd6f0ff));
    bubble->SetFloat("_Opacity", 0.45f);
    MakeModel("Bubble", MeshFactory::Sphere(0.55f), bubble, {-1.9f, 1.7f, -0.5f});

    GameObject* sparkles = GameObject::Create("Sparkles");
    sparkles->transform().SetPosition({0, 1.4f, -1.5f});
    ParticleSystem* ps = sparkles->AddComponent<ParticleSystem>();
    ps->sprite = ParticleSprite::Star;
    ps->startSize = FloatRange(0.15f, 0.3f);
    ps->startColor = ColorRange(Color::FromHex(0xfff3a0), Color::FromHex(0xffb3e6));
    ps->startSpeed = FloatRange(1.0f, 2.0f);
    ps->shapeAngle = 180.0f;
    ps->rateOverTime = 30.0f;
    // White with zero alpha, so the sparkles fade out instead of vanishing at the end of their
    // life.
    ps->colorEnd = Color(1, 1, 1, 0);
    ps->gravity = {0, -1.0f, 0};

    // Half a second of lead time, about 15 particles at 30 a second, so the saved picture has
    // sparkles in it.
    for (int i = 0; i < 30; ++i)
        runtime.Frame(1.0f / 60.0f);
    Image image = Frame();
    EXPECT_GT(stats().particles, 0);
    // Four heads and the brush.
    EXPECT_EQ(stats().blobShadows, 5);
    // Lit, shaded content in the middle of the frame: many distinct colours, none of them the sky's.
    std::vector<uint32_t> seen;
    // A grid of 58 rows by 72 columns, 4176 samples, is enough to judge variety without reading
    // each pixel.
    for (int y = 300; y < 700; y += 7)
        for (int x = 20; x < 520; x += 7) {
            Color c = image.At(x, y);
            // Packs a colour into 15 bits, 5 per channel, so shades that differ by very little
            // usually count as one. Pure red becomes 31 << 10 = 31744.
            seen.push_back((static_cast<uint32_t>(c.r * 31) << 10) | (static_cast<uint32_t>(c.g * 31) << 5) |
                           static_cast<uint32_t>(c.b * 31));
        }
    // std::unique drops adjacent repeats only, so the samples must be sorted for the count to be
    // right.
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 60);

    platform.Present();
    std::string error;
    EXPECT_TRUE(platform.Screenshot("render-showcase.png", error)) << error;
}

} // namespace
