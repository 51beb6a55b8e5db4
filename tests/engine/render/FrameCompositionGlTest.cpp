// One real frame of 3D and interface together: SdlPlatform on SDL's offscreen driver, runtime.Frame
// running the platform's render hook (3D pass, then every canvas), then the pixels read back. The same
// scene is drawn at several window sizes, and the interface has to land where the canvas scaler puts it.
// Without an OpenGL ES 3 context or an interface font it fails on CI and is skipped elsewhere.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/MissingOnThisMachine.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

const Color kSkyTop = Color::FromHex(0x3373F2);
const Color kSkyMiddle = Color::FromHex(0xF2D94D);
const Color kSkyBottom = Color::FromHex(0x26BF59);
const Color kBoxRed{1.0f, 0.0f, 0.0f};
const Color kMarker = Color::FromHex(0xFF3EA5);
const Color kCover = Color::FromHex(0x6A2CF0);
const Color kBanner = Color::FromHex(0x1E90C8);
const Color kTextFill = Color::FromHex(0xFFD23F);
const Color kTextOutline = Color::FromHex(0x2A1F4A);

struct WindowSize {
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const WindowSize& size) {
    return out << size.width << "x" << size.height;
}

// A frame read back from the platform, addressed like the interface: screen pixels, origin bottom-left.
struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;

    Color At(int x, int y) const {
        size_t row = static_cast<size_t>(height - 1 - y);
        const uint8_t* p = &rgba[(row * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    Color At(const Vector2& p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
};

float Distance(const Color& a, const Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance = 3.0f / 255.0f) {
    if (Distance(actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

Image* MakePanel(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position,
                 Vector2 size, const Color& color) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Place(anchor, position, size);
    Image* image = rt->gameObject().AddComponent<Image>();
    image->SetColor(color);
    return image;
}

class FrameCompositionGlTest : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        PlatformOptions options;
        options.windowWidth = GetParam().width;
        options.windowHeight = GetParam().height;
        std::string error;
        if (!platform.Initialize(options, error))
            FOAMLANE_MISSING_ON_THIS_MACHINE(std::string("no OpenGL ES 3 context on this machine (") + error +
                                             ")");
        if (!Font::Default())
            FOAMLANE_MISSING_ON_THIS_MACHINE("no interface font installed");
    }
    void TearDown() override { RenderSettings::Reset(); }

    // The real frame path: the runtime's render phase runs the platform's hook.
    Frame RenderFrame() {
        runtime.Frame(1.0f / 60.0f);
        Frame frame;
        std::string error;
        EXPECT_TRUE(platform.ReadFramePixels(frame.rgba, frame.width, frame.height, error)) << error;
        return frame;
    }

    // A sky with three distinct colours and a red unlit box straight ahead, filling the middle of the
    // view: its half-height is 43 % of the screen's at any aspect.
    void Build3D() {
        auto sky = std::make_shared<Material>(ShaderKind::Sky);
        sky->SetColor("_SkyColor1", kSkyTop);
        sky->SetColor("_SkyColor2", kSkyMiddle);
        sky->SetColor("_SkyColor3", kSkyBottom);
        RenderSettings::SetSkybox(sky);
        GameObject* camera = GameObject::Create("Camera");
        camera->transform().SetPosition({0, 0, -5});
        camera->transform().LookAt({0, 0, 0});
        camera->AddComponent<Camera>()->fieldOfView = 60.0f;
        GameObject* box = GameObject::Create("Box");
        box->AddComponent<MeshFilter>(MeshFactory::Box(Vector3(2.0f)));
        box->AddComponent<MeshRenderer>(Material::Create(ShaderKind::Unlit, kBoxRed));
    }

    // Declared first: the platform goes before the runtime whose hook it added.
    Runtime runtime;
    SdlPlatform platform;
};

TEST_P(FrameCompositionGlTest, InterfaceLandsWhereTheScalerPutsItOverThe3DPass) {
    const WindowSize size = GetParam();
    Build3D();

    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* root = &canvas->rectTransform();
    // Pinned to the top-left corner, 60 canvas units in.
    Image* marker = MakePanel("Marker", root, {0, 1}, {60, -60}, {200, 80}, kMarker);
    // Over the left half of the box, opaque; over the right half, half transparent.
    Image* cover = MakePanel("Cover", root, {0.5f, 0.5f}, {-100, 0}, {200, 160}, kCover);
    Image* glass = MakePanel("Glass", root, {0.5f, 0.5f}, {100, 0}, {200, 160}, {1, 1, 1, 0.5f});
    // A banner with an outlined label across it.
    Image* banner = MakePanel("Banner", root, {0.5f, 1}, {0, -150}, {820, 240}, kBanner);
    Text* label = RectTransform::Create("Label", &banner->rectTransform())->gameObject().AddComponent<Text>();
    label->rectTransform().StretchToParent();
    label->SetText("FOAM");
    label->SetFontSize(170);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(kTextFill);
    label->SetOutlineColor(kTextOutline);
    label->SetOutlineWidth(14);

    // The 3D pass alone first: the box is really under both panels.
    canvas->gameObject().SetActive(false);
    Frame bare = RenderFrame();
    ASSERT_EQ(bare.width, size.width);
    ASSERT_EQ(bare.height, size.height);
    canvas->gameObject().SetActive(true);
    Frame frame = RenderFrame();

    // Scale by the scaler's rule for a 1080 x 1920 reference matched half way in log space.
    const float scale =
        std::sqrt(static_cast<float>(size.width) / 1080.0f * static_cast<float>(size.height) / 1920.0f);
    EXPECT_NEAR(canvas->scaleFactor(), scale, 1e-4f);
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    const Vector2 centre(w * 0.5f, h * 0.5f);

    // Sky colour 1 at the top, colour 3 at the bottom, both away from any element.
    EXPECT_TRUE(Near(frame.At(size.width / 2, size.height - 2), kSkyTop));
    EXPECT_TRUE(Near(frame.At(size.width / 2, 1), kSkyBottom));

    // The marker's rect is where the scaler says, and it is drawn exactly there: its colour 3 px inside
    // each edge, the sky 3 px outside.
    Rect m = marker->rectTransform().ScreenRect();
    EXPECT_NEAR(m.x, 60.0f * scale, 0.5f);
    EXPECT_NEAR(m.yMax(), h - 60.0f * scale, 0.5f);
    EXPECT_NEAR(m.width, 200.0f * scale, 0.5f);
    EXPECT_NEAR(m.height, 80.0f * scale, 0.5f);
    const float in = 3.0f, out = 3.0f;
    for (Vector2 p : {Vector2(m.x + in, m.center().y), Vector2(m.xMax() - in, m.center().y),
                      Vector2(m.center().x, m.y + in), Vector2(m.center().x, m.yMax() - in)})
        EXPECT_TRUE(Near(frame.At(p), kMarker)) << "inside the marker at " << p.x << ", " << p.y;
    for (Vector2 p : {Vector2(m.x - out, m.center().y), Vector2(m.xMax() + out, m.center().y),
                      Vector2(m.center().x, m.y - out), Vector2(m.center().x, m.yMax() + out)})
        EXPECT_GT(Distance(frame.At(p), kMarker), 0.2f) << "outside the marker at " << p.x << ", " << p.y;

    // Interface over 3D: the box shows in the bare frame, the opaque panel replaces it, the glass blends
    // with it, and the box around the panels is untouched.
    Rect c = cover->rectTransform().ScreenRect();
    Rect g = glass->rectTransform().ScreenRect();
    EXPECT_NEAR(c.center().x, centre.x - 100.0f * scale, 0.5f);
    EXPECT_NEAR(g.center().x, centre.x + 100.0f * scale, 0.5f);
    EXPECT_TRUE(Near(bare.At(c.center()), kBoxRed));
    EXPECT_TRUE(Near(bare.At(g.center()), kBoxRed));
    EXPECT_TRUE(Near(frame.At(c.center()), kCover));
    EXPECT_TRUE(Near(frame.At(g.center()), Color(1.0f, 0.5f, 0.5f), 0.02f));
    Vector2 aboveThePanels(centre.x, c.yMax() + 20.0f * scale);
    EXPECT_TRUE(Near(frame.At(aboveThePanels), kBoxRed));

    // The label: fill and outline pixels inside its rect, on the banner, centred on the rect.
    Rect l = label->rectTransform().ScreenRect();
    EXPECT_NEAR(l.width, 820.0f * scale, 0.5f);
    int fill = 0, outline = 0, background = 0, total = 0;
    Vector2 fillSum(0.0f);
    for (int y = static_cast<int>(l.y); y < static_cast<int>(l.yMax()); ++y)
        for (int x = static_cast<int>(l.x); x < static_cast<int>(l.xMax()); ++x) {
            Color p = frame.At(x, y);
            ++total;
            if (Distance(p, kTextFill) < 0.05f) {
                ++fill;
                fillSum += Vector2(static_cast<float>(x), static_cast<float>(y));
            } else if (Distance(p, kTextOutline) < 0.05f) {
                ++outline;
            } else if (Distance(p, kBanner) < 0.02f) {
                ++background;
            }
        }
    ASSERT_GT(total, 0);
    float area = static_cast<float>(total);
    // Glyph shapes, not boxes: some fill, a ring of outline around it, mostly banner in between.
    EXPECT_GT(static_cast<float>(fill) / area, 0.06f) << fill << " fill pixels of " << total;
    EXPECT_LT(static_cast<float>(fill) / area, 0.25f) << fill << " fill pixels of " << total;
    EXPECT_GT(static_cast<float>(outline) / area, 0.08f) << outline << " outline pixels of " << total;
    EXPECT_GT(static_cast<float>(background) / area, 0.5f) << background << " banner pixels of " << total;
    if (fill > 0) {
        Vector2 fillCentre = fillSum / static_cast<float>(fill);
        EXPECT_NEAR(fillCentre.x, l.center().x, l.width * 0.05f);
        EXPECT_NEAR(fillCentre.y, l.center().y, l.height * 0.15f);
    }
}

// Phone portrait at two densities, a 16:9 phone, and landscape (where the scale follows neither side).
INSTANTIATE_TEST_SUITE_P(WindowSizes, FrameCompositionGlTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{1080, 1920},
                                           WindowSize{720, 1280}, WindowSize{1280, 720}),
                         [](const ::testing::TestParamInfo<WindowSize>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

} // namespace
