/*
 * Checks how anchors, pivots, offsets and canvas scale combine into rectangles in canvas units and
 * screen pixels. Elements are created under a canvas root, the window or a transform is changed,
 * and the rectangles are read back, usually with no explicit update in between. Expected pixels
 * equal canvas units times the scale factor, with the origin at the bottom left. The remaining
 * tests cover edits made directly on transforms, hit testing, the safe area, sibling order and a
 * canvas placed beneath a moved object.
 */
#include "UiTestSupport.h"
#include "engine/ui/CanvasScaler.h"

#include <cmath>

using namespace engine;
using engine::testing::RectNear;
using engine::testing::UiTest;

namespace {

struct ScreenCase {
    int width, height;
    float scale;
    // At 540 x 960 the scale is 0.5 and the canvas measures 1080 x 1920 units. The badge's bottom
    // edge is 1920 - 30 - 100 = 1790 units, or 895 px. At 1920 x 1080 the scale is 1, so the
    // canvas is 1080 units tall and the same edge lies at 950.
    Rect topLeft, stretched, centred, bottomRight; // expected screen pixels, origin bottom-left
};

// A top-left badge (200 x 100 at 20, -30), a panel stretched to the canvas with 10/50 margins, a centred
// 300 x 120 box raised by 100, and a 160 x 160 corner button 40 in and 60 up from the lower right.
const ScreenCase kScreens[] = {
    {540, 960, 0.5f, {10, 895, 100, 50}, {5, 25, 530, 910}, {195, 500, 150, 60}, {440, 30, 80, 80}},
    {720,
     1280,
     2.0f / 3.0f,
     {13.333f, 1193.333f, 133.333f, 66.667f},
     {6.667f, 33.333f, 706.667f, 1213.333f},
     {260, 666.667f, 200, 80},
     {586.667f, 40, 106.667f, 106.667f}},
    {1080,
     1920,
     1.0f,
     {20, 1790, 200, 100},
     {10, 50, 1060, 1820},
     {390, 1000, 300, 120},
     {880, 60, 160, 160}},
    {1920, 1080, 1.0f, {20, 950, 200, 100}, {10, 50, 1900, 980}, {810, 580, 300, 120}, {1720, 60, 160, 160}},
};

class CanvasLayoutTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasLayoutTest, AnchoredElementsLandOnTheExpectedPixels) {
    const ScreenCase& c = GetParam();
    SetScreen(c.width, c.height);
    Canvas* canvas = MakeCanvas();
    RectTransform* topLeft = MakeRect("TopLeft", &Root(canvas), {0, 1}, {20, -30}, {200, 100});
    RectTransform* stretched = RectTransform::Create("Panel", &Root(canvas));
    // Margins are given as left, bottom, right, top, so the panel is 1080 - 20 by 1920 - 100 units
    // on a portrait screen.
    stretched->StretchToParent(10, 50, 10, 50);
    RectTransform* centred = MakeRect("Centre", &Root(canvas), {0.5f, 0.5f}, {0, 100}, {300, 120});
    RectTransform* bottomRight = MakeRect("Corner", &Root(canvas), {1, 0}, {-40, 60}, {160, 160});

    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_TRUE(RectNear(topLeft->ScreenRect(), c.topLeft));
    EXPECT_TRUE(RectNear(stretched->ScreenRect(), c.stretched));
    EXPECT_TRUE(RectNear(centred->ScreenRect(), c.centred));
    EXPECT_TRUE(RectNear(bottomRight->ScreenRect(), c.bottomRight));
    // Canvas units do not depend on the window, except for what stretches with it.
    EXPECT_TRUE(RectNear(Rect(0, 0, centred->rect().width, centred->rect().height), Rect(0, 0, 300, 120)));
}

// Sizes name the cases, as in 540x960, so two rows with the same window size would clash.
INSTANTIATE_TEST_SUITE_P(WindowSizes, CanvasLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param.width) + "x" +
                                    std::to_string(testCase.param.height);
                         });

TEST_F(UiTest, ResizingTheWindowRelaysOutWithoutAnyCall) {
    Canvas* canvas = MakeCanvas();
    RectTransform* corner = MakeRect("Corner", &Root(canvas), {1, 0}, {-40, 60}, {160, 160});
    // The fixture's window is 540 x 960 until SetScreen is called, hence half of the 880, 60, 160,
    // 160 expected below.
    EXPECT_TRUE(RectNear(corner->ScreenRect(), {440, 30, 80, 80}));
    SetScreen(1080, 1920);
    EXPECT_TRUE(RectNear(corner->ScreenRect(), {880, 60, 160, 160}));
}

TEST(CanvasScalerTest, MatchModesPickTheDocumentedScale) {
    // This test does not use the UiTest fixture, so it creates its own Runtime before the first
    // object.
    Runtime runtime;
    CanvasScaler* scaler = GameObject::Create("Scaler")->AddComponent<CanvasScaler>();
    const Vector2 wide(1920, 1080);
    // The reference is 1080 x 1920, giving ratios of 1.7778 for width and 0.5625 for height. The
    // default match blends them as a geometric mean, which is exactly 1; a plain average would
    // give about 1.17.
    EXPECT_NEAR(scaler->ScaleFactorFor(wide), 1.0f, 1e-5f);
    scaler->SetMatchWidthOrHeight(0.0f);
    EXPECT_NEAR(scaler->ScaleFactorFor(wide), 1920.0f / 1080.0f, 1e-4f);
    scaler->SetMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(scaler->ScaleFactorFor(wide), 1080.0f / 1920.0f, 1e-4f);
    // Expand takes the smaller ratio, so the whole reference area fits the screen. Shrink takes
    // the larger and must ignore the match value of 1 still set from above, which would give
    // 0.5625.
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_NEAR(scaler->ScaleFactorFor(wide), 1080.0f / 1920.0f, 1e-4f);
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
    EXPECT_NEAR(scaler->ScaleFactorFor(wide), 1920.0f / 1080.0f, 1e-4f);
}

TEST_F(UiTest, NestedStretchFollowsTheParentRect) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {600, 400});
    RectTransform* bar = RectTransform::Create("Bar", panel);
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    // With anchors stretched across the width, the x delta is added to the parent's width: 600 -
    // 40 = 560. The y anchors coincide, so 80 is the height itself.
    bar->SetSizeDelta({-40, 80});
    bar->SetAnchoredPosition({0, -10});
    // The centred panel starts at (540 - 300, 960 - 200) = (240, 760). The bar is inset by 20 on
    // each side and hangs 10 below the panel's top edge.
    EXPECT_TRUE(RectNear(bar->CanvasRect(), {240 + 20, 760 + 400 - 10 - 80, 560, 80}));
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 800);
    EXPECT_NEAR(bar->rect().width, 760.0f, 1e-4f);
    // The panel's anchors coincide, so its size delta equals its size. The bar follows to 800 - 40
    // = 760.
    EXPECT_NEAR(panel->sizeDelta().x, 800.0f, 1e-4f);
}

TEST_F(UiTest, OffsetsAndSizeAgreeWhenStretched) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = RectTransform::Create("Panel", &Root(canvas));
    panel->StretchToParent();
    panel->SetOffsetMin({30, 40});
    // Moving the upper-right corner must leave the lower-left one where SetOffsetMin put it. Both
    // offsets are measured from their own anchor, so insets at the top right are negative.
    panel->SetOffsetMax({-50, -60});
    EXPECT_TRUE(RectNear(panel->CanvasRect(), {30, 40, 1080 - 80, 1920 - 100}));
    EXPECT_EQ(panel->offsetMin(), Vector2(30, 40));
    EXPECT_EQ(panel->offsetMax(), Vector2(-50, -60));
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect("Box", &Root(canvas), {0.5f, 0.5f}, {10, 20}, {100, 100});
    // Layout has to run first so that the local position read next reflects the anchored position.
    Canvas::ForceUpdateCanvases();
    Vector3 local = box->transform().localPosition();
    box->transform().SetLocalPosition(local + Vector3(5, -7, 0));
    EXPECT_EQ(box->anchoredPosition(), Vector2(15, 13));
    // A world move in screen pixels (scale 0.5) is twice as far in canvas units.
    Vector3 world = box->transform().position();
    // 10 px / 0.5 = 20 units, which takes x from 15 to 35.
    box->transform().SetPosition(world + Vector3(10, 0, 0));
    EXPECT_NEAR(box->anchoredPosition().x, 35.0f, 1e-3f);
    // And the layout pass keeps the moved position.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(box->anchoredPosition().x, 35.0f, 1e-3f);
    EXPECT_TRUE(RectNear(box->CanvasRect(), {540 + 35 - 50, 960 + 13 - 50, 100, 100}, 1e-3f));
}

TEST_F(UiTest, ScaledAndRotatedElementsHitWhereTheyAreDrawn) {
    Canvas* canvas = MakeCanvas();
    SetScreen(1080, 1920);
    RectTransform* bar = MakeRect("Bar", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {400, 40});
    // Centre at (540, 960) px. Turned a quarter, it is 40 wide and 400 tall.
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    // After the turn the half extents are 20 across and 200 up, so 190 hits vertically and misses
    // horizontally. Without the rotation both answers would be reversed.
    EXPECT_TRUE(bar->ContainsScreenPoint({540, 960 + 190}));
    EXPECT_FALSE(bar->ContainsScreenPoint({540 + 190, 960}));
    // ScreenRect gives the upright bounds of the turned bar, not its own 400 x 40 size.
    EXPECT_TRUE(RectNear(bar->ScreenRect(), {520, 760, 40, 400}, 1e-2f));
    bar->transform().SetLocalEulerAngles({0, 0, 0});
    bar->transform().SetLocalScale({0.5f, 2.0f, 1});
    // The scale makes the bar 200 x 80, with half extents of 100 and 40. The point 35 up would
    // miss the unscaled bar, and the one 105 across would hit it.
    EXPECT_TRUE(bar->ContainsScreenPoint({540 + 95, 960 + 35}));
    EXPECT_FALSE(bar->ContainsScreenPoint({540 + 105, 960}));
}

TEST_F(UiTest, SafeAreaFitterFitsTheSafeRectangle) {
    Canvas* canvas = MakeCanvas();
    RectTransform* safe = RectTransform::Create("Safe", &Root(canvas));
    safe->gameObject().AddComponent<SafeAreaFitter>();
    RectTransform* header = MakeRect("Header", safe, {0.5f, 1}, {0, 0}, {400, 100});
    EXPECT_TRUE(RectNear(safe->ScreenRect(), {0, 0, 540, 960}));
    // A notch of 60 px at the top and a home bar of 30 px at the bottom.
    SafeAreaFitter::SetSafeArea({0, 30, 540, 870});
    EXPECT_TRUE(RectNear(safe->ScreenRect(), {0, 30, 540, 870}));
    EXPECT_NEAR(header->ScreenRect().yMax(), 900.0f, 1e-3f);
}

TEST_F(UiTest, LaterSiblingsAndSetAsLastSiblingDecideDrawOrder) {
    Canvas* canvas = MakeCanvas();
    Image* first = MakeImage("First", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {100, 100});
    MakeImage("Second", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {100, 100});
    // (270, 480) is the centre of the window, where both images overlap, so the hit shows which is
    // on top.
    EXPECT_EQ(EventSystem::Raycast({270, 480})->name(), "Second");
    first->transform().SetAsLastSibling();
    EXPECT_EQ(EventSystem::Raycast({270, 480})->name(), "First");
}

} // namespace

namespace {

TEST_F(UiTest, CanvasUnderAMovedManagerObjectStillCoversTheScreen) {
    GameObject* manager = GameObject::Create("UIManager");
    manager->transform().SetLocalPosition({100, -50, 3});
    manager->transform().SetLocalScale({2, 2, 2});
    manager->transform().SetLocalEulerAngles({0, 0, 30});
    Canvas* canvas = MakeCanvas();
    // The manager's offset, scale and rotation would shift the canvas if inherited. The expected
    // rectangle is the same one a canvas without a parent gives.
    Root(canvas).transform().SetParent(&manager->transform(), false);
    RectTransform* corner = MakeRect("Corner", &Root(canvas), {1, 0}, {-40, 60}, {160, 160});
    EXPECT_TRUE(RectNear(corner->ScreenRect(), {440, 30, 80, 80}, 1e-2f));
    // The centre of the expected rectangle, which shows that hit testing ignores the manager's
    // transform as well.
    EXPECT_TRUE(corner->ContainsScreenPoint({480, 70}));
}

} // namespace
