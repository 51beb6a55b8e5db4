/*
 * Places children under horizontal and vertical layout groups and compares the rectangles they end
 * up with. The row table varies width, alignment and size control over the same three children,
 * while the later tests cover skipped children, pivots and nested groups. No test asks for a
 * layout pass: reading CanvasRect or PreferredSize after a change has to give up-to-date results.
 * Each group sits at the canvas's lower-left corner, so canvas coordinates double as coordinates
 * inside the group.
 */
#include "UiTestSupport.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

using namespace engine;
using engine::testing::UiTest;

namespace {

struct RowCase {
    const char* name;
    float groupWidth;
    TextAnchor alignment;
    bool controlWidth, forceExpandWidth;
    std::vector<float> ownWidths;     // the children's own widths (used when the group does not control them)
    // In a 500 wide group, 480 remains after the padding and the content takes 3 * 100 + 2 * 10 =
    // 320, leaving 160. Centring starts at 20 + 80 = 100 and right alignment at 20 + 160 = 180.
    // Expanding gives each child 160 / 3 more, hence 153.333. In a 200 wide group just 160 is left
    // for the children, so each shrinks to 53.333, still above its minimum of 40.
    std::vector<float> lefts, widths; // expected, canvas units from the group's left edge
};

// Three children with min 40 and preferred 100, padding left 20 and right 0, spacing 10.
const RowCase kRows[] = {
    {"PreferredFromTheLeft", 500, TextAnchor::UpperLeft, true, false, {}, {20, 130, 240}, {100, 100, 100}},
    {"PreferredCentred", 500, TextAnchor::MiddleCenter, true, false, {}, {100, 210, 320}, {100, 100, 100}},
    {"PreferredRight", 500, TextAnchor::UpperRight, true, false, {}, {180, 290, 400}, {100, 100, 100}},
    {"ExpandedToFill",
     500,
     TextAnchor::MiddleCenter,
     true,
     true,
     {},
     {20, 183.333f, 346.667f},
     {153.333f, 153.333f, 153.333f}},
    {"ShrunkTowardMinimum",
     200,
     TextAnchor::UpperLeft,
     true,
     false,
     {},
     {20, 83.333f, 146.667f},
     {53.333f, 53.333f, 53.333f}},
    {"OwnSizesKept", 500, TextAnchor::UpperLeft, false, false, {50, 80, 120}, {20, 80, 170}, {50, 80, 120}},
};

class RowLayoutTest : public UiTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowLayoutTest, ChildrenLandWhereTheSettingsSay) {
    const RowCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect("Row", &Root(canvas), {0, 0}, {0, 0}, {c.groupWidth, 200});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom.
    group->SetPadding({20, 0, 10, 10});
    group->SetSpacing(10);
    group->SetChildAlignment(c.alignment);
    group->SetChildControlSize(c.controlWidth, true);
    group->SetChildForceExpand(c.forceExpandWidth, false);
    std::vector<RectTransform*> children;
    for (int i = 0; i < 3; ++i) {
        // Where the group controls widths, the children start at 10, a value no case expects, so a
        // group that failed to resize them would be noticed.
        RectTransform* child =
            MakeRect("Child", row, {0.5f, 0.5f}, {0, 0}, {c.ownWidths.empty() ? 10 : c.ownWidths[i], 30});
        auto* element = child->gameObject().AddComponent<LayoutElement>();
        element->SetMinSize(40, 20);
        element->SetPreferredSize(100, 50);
        children.push_back(child);
    }
    for (int i = 0; i < 3; ++i) {
        Rect r = children[i]->CanvasRect();
        EXPECT_NEAR(r.x, c.lefts[i], 1e-2f) << "child " << i;
        EXPECT_NEAR(r.width, c.widths[i], 1e-2f) << "child " << i;
        // Heights are controlled, not expanded: the preferred 50, placed by the vertical alignment.
        EXPECT_NEAR(r.height, 50.0f, 1e-3f);
        // Canvas y grows upward, so the distance from the top is the group height minus the
        // child's upper edge.
        float fromTop = 200.0f - r.yMax();
        Vector2 f = AnchorFractions(c.alignment);
        // The 180 between the paddings leaves 130 spare around a 50 tall child. With f.y at 1 the
        // child sits 10 below the top; at 0.5 it sits 10 + 65 = 75 below.
        EXPECT_NEAR(fromTop, 10.0f + (180.0f - 50.0f) * (1.0f - f.y), 1e-3f);
    }
}

// Test names must be unique and free of spaces or punctuation, which restricts the name field of
// the table.
INSTANTIATE_TEST_SUITE_P(Rows, RowLayoutTest, ::testing::ValuesIn(kRows),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(UiTest, RowSkipsInactiveAndIgnoredChildrenAndRespectsPivots) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect("Row", &Root(canvas), {0, 0}, {0, 0}, {600, 100});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->SetChildControlSize(false, false);
    group->SetChildForceExpand(false, false);
    group->SetSpacing(5);
    // MakeRect uses its anchor argument as the pivot too. A pivots at its centre and B at its
    // lower-left corner, so matching left edges requires the group to allow for each pivot.
    RectTransform* a = MakeRect("A", row, {0.5f, 0.5f}, {0, 0}, {100, 100});
    RectTransform* hidden = MakeRect("Hidden", row, {0.5f, 0.5f}, {0, 0}, {100, 100});
    hidden->gameObject().SetActive(false);
    RectTransform* ignored = MakeRect("Ignored", row, {0.5f, 0.5f}, {333, 0}, {100, 100});
    ignored->gameObject().AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* b = MakeRect("B", row, {0, 0}, {0, 0}, {50, 100});
    EXPECT_NEAR(a->CanvasRect().x, 0.0f, 1e-3f);
    // A's width plus one gap, 100 + 5: the hidden and ignored children add neither width nor
    // spacing.
    EXPECT_NEAR(b->CanvasRect().x, 105.0f, 1e-3f);
    EXPECT_EQ(ignored->anchoredPosition(), Vector2(333, 0));
    // Showing the hidden child makes room for it.
    hidden->gameObject().SetActive(true);
    EXPECT_NEAR(b->CanvasRect().x, 210.0f, 1e-3f);
    // Axis 0 is the width: 100 + 100 + 50 plus two gaps of 5. The ignored child stays out of the
    // sum.
    EXPECT_NEAR(group->PreferredSize(0), 260.0f, 1e-3f);
}

TEST_F(UiTest, ColumnStacksFromTheTopAndNestedRowsReportTheirSize) {
    Canvas* canvas = MakeCanvas();
    RectTransform* column = MakeRect("Column", &Root(canvas), {0, 0}, {0, 0}, {400, 1000});
    auto* vertical = column->gameObject().AddComponent<VerticalLayoutGroup>();
    // Width is expanded and height is not, so the title fills the 400 wide column but keeps its
    // preferred height.
    vertical->SetChildForceExpand(true, false);
    vertical->SetSpacing(20);
    RectTransform* title = MakeRect("Title", column, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // -1 leaves the preferred width unset, so just the height of 120 is requested.
    title->gameObject().AddComponent<LayoutElement>()->SetPreferredSize(-1, 120);
    RectTransform* row = MakeRect("Row", column, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* horizontal = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    // The row has no LayoutElement, so the column has to take its height from the nested group: 90
    // for the cells plus 15 above and below.
    horizontal->SetPadding({0, 0, 15, 15});
    for (int i = 0; i < 2; ++i)
        MakeRect("Cell", row, {0.5f, 0.5f}, {0, 0}, {10, 10})
            ->gameObject()
            .AddComponent<LayoutElement>()
            ->SetPreferredSize(150, 90);
    EXPECT_NEAR(title->CanvasRect().yMax(), 1000.0f, 1e-3f);
    EXPECT_NEAR(title->CanvasRect().width, 400.0f, 1e-3f);
    // The row is as tall as its cells plus its padding, right under the title.
    EXPECT_NEAR(row->CanvasRect().height, 120.0f, 1e-3f);
    EXPECT_NEAR(row->CanvasRect().yMax(), 1000.0f - 120.0f - 20.0f, 1e-3f);
}

} // namespace
