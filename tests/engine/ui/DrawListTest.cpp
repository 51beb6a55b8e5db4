/*
 * Builds UI trees on a canvas, turns them into a draw list and inspects the resulting batches,
 * vertices and indices without rendering anything. The tests cover what is left out, how
 * transparency is combined, and when graphics may share a batch without changing what overlaps
 * what. Sizes are given in canvas units and come out as screen pixels at half that size. Several
 * tests give their graphics distinct colours, because a vertex carries no name and its colour is
 * the way to tell whose it is.
 */
#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

#include <set>

using namespace engine;
using engine::testing::RectNear;
using engine::testing::UiTest;

namespace {

// Holds one canvas and one draw list per test. Objects added to the canvas stay there between
// builds, so a later Build() in the same test sees the earlier ones too unless they are hidden.
class DrawListTest : public UiTest {
protected:
    DrawListTest() { canvas = MakeCanvas(); }

    // Refills the one shared list from the canvases in sorting order. The returned reference is to
    // that member, so the next call changes what an earlier result shows. Clearing first keeps a
    // second build from being counted on top of the first.
    const UiDrawList& Build() {
        list.Clear();
        list.Build(Canvas::SortedCanvases());
        return list;
    }
    // Alpha of the vertices that came from graphics of colour `rgb` (the red channel marks them).
    std::set<int> AlphasOfRed(uint8_t red) {
        // A set folds equal alphas together, so a result with one element means that all the
        // matching vertices agree. If no vertex has that red value the set is empty, and a
        // comparison with an expected alpha fails instead of passing by accident.
        std::set<int> alphas;
        for (const UiVertex& v : list.vertices())
            if (v.color[0] == red)
                alphas.insert(v.color[3]);
        return alphas;
    }

    Canvas* canvas = nullptr;
    UiDrawList list;
};

TEST_F(DrawListTest, CanvasGroupAlphaMultipliesDownTheTree) {
    RectTransform* outer = RectTransform::Create("Outer", &Root(canvas));
    outer->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* inner = RectTransform::Create("Inner", outer);
    inner->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // The tiny red values, 10, 20 and 30 out of 255, serve as tags for AlphasOfRed and have no
    // effect on the alpha.
    MakeImage("Half", outer, {0.5f, 0.5f}, {0, 0}, {10, 10}, {10.0f / 255, 0, 0, 1});
    MakeImage("Quarter", inner, {0.5f, 0.5f}, {0, 0}, {10, 10}, {20.0f / 255, 0, 0, 1});
    Image* own = MakeImage("Own", inner, {0.5f, 0.5f}, {0, 0}, {10, 10}, {30.0f / 255, 0, 0, 0.8f});
    // Ignoring the parents cuts the chain at this group, so neither 0.5 above it applies.
    own->gameObject().AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);

    Build();
    // Alphas are rounded to bytes: 0.5 * 255 = 127.5 becomes 128, and 0.5 * 0.5 * 255 = 63.75
    // becomes 64.
    EXPECT_EQ(AlphasOfRed(10), std::set<int>{128});
    EXPECT_EQ(AlphasOfRed(20), std::set<int>{64});
    EXPECT_EQ(AlphasOfRed(30), std::set<int>{204}); // only its own colour alpha
}

TEST_F(DrawListTest, HiddenThingsAreNotDrawn) {
    Image* inactive = MakeImage("Inactive", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {10, 10});
    inactive->gameObject().SetActive(false);
    MakeImage("Disabled", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {10, 10})->SetEnabled(false);
    RectTransform* faded = RectTransform::Create("Faded", &Root(canvas));
    faded->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    MakeImage("InFaded", faded, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // Covers three ways to hide at once: an inactive object, a disabled component and a group
    // faded to 0. The visible image added next proves that the zero does not come from an empty
    // build.
    EXPECT_EQ(Build().graphicCount(), 0u);
    MakeImage("Shown", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {10, 10});
    EXPECT_EQ(Build().graphicCount(), 1u);
}

TEST_F(DrawListTest, ShapesAndIconsShareOneBatchAndTheLabelsOverThemAnother) {
    // A column of 40 buttons: panel, icon and label each, the buttons apart from one another.
    for (int i = 0; i < 40; ++i) {
        // Panels are 50 high and 60 apart, leaving a gap of 10. Without it a panel could cover the
        // label of its neighbour, and the labels could no longer be moved behind all the shapes.
        Image* panel = MakeImage("Panel", &Root(canvas), {0.5f, 0.0f}, {0, i * 60.0f}, {300, 50});
        panel->SetCornerRadius(20);
        panel->SetBottomEdge(8);
        Image* icon = MakeImage("Icon", &Root(canvas), {0.5f, 0.0f}, {-120, i * 60.0f}, {40, 40});
        // The index wraps round when there are fewer icons than buttons. The icons must have a
        // texture in common, since a change of texture would split the batch.
        icon->SetSprite(IconFactory::Get(static_cast<Icon>(i % static_cast<int>(Icon::Count))));
        Text* label = RectTransform::Create("Label", &Root(canvas))->gameObject().AddComponent<Text>();
        label->rectTransform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        label->rectTransform().SetAnchoredPosition({0, i * 60.0f});
        label->rectTransform().SetSizeDelta({200, 40});
        label->SetText("LEVEL " + std::to_string(i));
    }
    Build();
    // The graphics were created as panel, icon, label, forty times over. Drawn strictly in that
    // order they would switch between shapes and text at every button; since nothing in the way
    // overlaps, they collapse into two batches whose flags are the union of what their members
    // need.
    EXPECT_EQ(list.graphicCount(), 120u);
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].shading, UiDrawList::kShadingShape | UiDrawList::kShadingTexture);
    EXPECT_EQ(list.batches()[1].shading, UiDrawList::kShadingText);
}

TEST_F(DrawListTest, WhatOverlapsKeepsItsOrder) {
    // A label under a panel that covers it, then a flat veil over both, then a label beside them all.
    Text* under = RectTransform::Create("Under", &Root(canvas))->gameObject().AddComponent<Text>();
    under->rectTransform().SetSizeDelta({300, 60});
    under->SetText("UNDER");
    MakeImage("Cover", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {400, 200}, {1, 0, 0, 1})->SetCornerRadius(10);
    MakeImage("Veil", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {600, 300}, {0, 0, 1, 0.5f});
    Text* beside = RectTransform::Create("Beside", &Root(canvas))->gameObject().AddComponent<Text>();
    beside->rectTransform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // Near the bottom edge, far below the veil, whose lower edge is 150 units under the centre.
    // Touching none of the shapes is what allows this label to be drawn before them.
    beside->rectTransform().SetAnchoredPosition({0, 60});
    beside->rectTransform().SetSizeDelta({300, 60});
    beside->SetText("BESIDE");
    Build();
    ASSERT_EQ(list.batches().size(), 2u);
    // The first label alone, then the two shapes in their order; the free label joins the first batch.
    EXPECT_EQ(list.batches()[0].shading, UiDrawList::kShadingText);
    EXPECT_EQ(list.batches()[1].shading, UiDrawList::kShadingShape);
    const UiDrawList::Batch& shapes = list.batches()[1];
    // Two quads of six indices each. The index at offset 0 leads to a vertex of the red cover and
    // the one at offset 6 to the blue veil; swapped, the veil would no longer tint the cover.
    ASSERT_EQ(shapes.indexCount, 12u);
    EXPECT_EQ(list.vertices()[list.indices()[shapes.firstIndex]].color[0], 255);
    EXPECT_EQ(list.vertices()[list.indices()[shapes.firstIndex + 6]].color[2], 255);
    // One quad per letter: five in UNDER and six in BESIDE, so 66 indices.
    EXPECT_EQ(list.batches()[0].indexCount, 6u * (5 + 6));
}

TEST_F(DrawListTest, ExternalTexturesAndMasksSplitBatches) {
    MakeImage("Icon", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {10, 10})->SetSprite(IconFactory::Get(Icon::Star));
    RawImage* preview =
        RectTransform::Create("Preview", &Root(canvas))->gameObject().AddComponent<RawImage>();
    // The number is just an id that has to come back unchanged in the batch.
    preview->SetTextureId(77);
    RectTransform* viewport = MakeRect("Viewport", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {400, 200});
    viewport->gameObject().AddComponent<RectMask>();
    // Wider than its viewport, so the clip rect checked below must come from the mask and not from
    // this image.
    MakeImage("Inside", viewport, {0.5f, 0.5f}, {0, 0}, {800, 100});
    // Sits at the same centre as the others, but outside the mask. It overlaps what was drawn
    // before, so it cannot move back into an earlier batch and needs its own, unclipped one.
    MakeImage("After", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {10, 10});

    Build();
    ASSERT_EQ(list.batches().size(), 4u);
    EXPECT_EQ(list.batches()[0].mainTexture.bitmap, IconFactory::Get(Icon::Star)->texture.get());
    EXPECT_EQ(list.batches()[1].mainTexture.externalId, 77u);
    EXPECT_TRUE(list.batches()[2].clipped);
    // The viewport of 400 x 200 units is 200 x 100 pixels, centred on (270, 480), which puts its
    // corner at (170, 430).
    EXPECT_TRUE(RectNear(list.batches()[2].clip, {170, 430, 200, 100}));
    EXPECT_FALSE(list.batches()[3].clipped);
}

TEST_F(DrawListTest, VerticesAreInScreenPixelsInDrawOrder) {
    MakeImage("Back", &Root(canvas), {0, 0}, {0, 0}, {200, 100}, {1, 0, 0, 1});
    MakeImage("Front", &Root(canvas), {1, 1}, {0, 0}, {200, 100}, {0, 0, 1, 1});
    Build();
    // Two plain images give four vertices each, with the back one first. The loop relies on this
    // when it takes vertices 0 to 3 as belonging to it.
    ASSERT_EQ(list.vertices().size(), 8u);
    // Starts with the bounds inside out, so the first vertex replaces both.
    Vector2 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list.vertices()[i].color[0], 255);
        lo = glm::min(lo, list.vertices()[i].position);
        hi = glm::max(hi, list.vertices()[i].position);
    }
    EXPECT_TRUE(RectNear(Rect::MinMax(lo, hi), {0, 0, 100, 50}));
    EXPECT_EQ(list.vertices()[4].color[2], 255);
}

TEST_F(DrawListTest, OnlyGraphicsThatAddColourAreDrawn) {
    struct Case {
        const char* name;
        float alpha;        // of the image's colour
        float groupAlpha;   // of a canvas group above it
        float outlineWidth; // with an opaque outline colour
        bool drawn;
    };
    // The faint rows sit on the rounding edge of one byte: an alpha of 1 times 0.4 rounds to 0 and
    // is dropped, while times 0.6 it rounds to 1 and is drawn.
    const Case cases[] = {
        {"clear", 0.0f, 1.0f, 0.0f, false},
        {"clear with an outline colour but no outline", 0.0f, 1.0f, 0.0f, false},
        {"clear with an outline", 0.0f, 1.0f, 3.0f, true},
        {"faint", 1.0f / 255, 1.0f, 0.0f, true},
        {"faint under a group that rounds it to nothing", 1.0f / 255, 0.4f, 0.0f, false},
        {"faint under a group that keeps it", 1.0f / 255, 0.6f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* group = RectTransform::Create("Group", &Root(canvas));
        group->gameObject().AddComponent<CanvasGroup>()->SetAlpha(c.groupAlpha);
        Image* image = MakeImage("Image", group, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, {1, 1, 1, c.alpha});
        // Set to opaque in each case, so the width alone decides whether an outline saves a clear
        // image from being skipped.
        image->SetOutlineColor({0, 0, 0, 1});
        image->SetOutlineWidth(c.outlineWidth);
        Build();
        EXPECT_EQ(list.graphicCount(), c.drawn ? 1u : 0u);
        EXPECT_EQ(list.indices().size(), c.drawn ? 6u : 0u);
        // The cases share a canvas. Hiding this group keeps its image out of the count for the
        // next case.
        group->gameObject().SetActive(false);
    }
    Text* label = RectTransform::Create("Label", &Root(canvas))->gameObject().AddComponent<Text>();
    label->SetText("GONE");
    // Text follows the same rule: with a clear colour it adds nothing, and the same label comes
    // back once its alpha is restored.
    label->SetColor({1, 1, 1, 0});
    EXPECT_EQ(Build().graphicCount(), 0u);
    label->SetColor({1, 1, 1, 1});
    EXPECT_EQ(Build().graphicCount(), 1u);
}

} // namespace
