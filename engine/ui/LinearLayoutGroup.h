// Lines up the children of an element in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), in sibling order, inside the element's rect less its padding.
//
// Along the line, each child gets its preferred size (LayoutElement::SizesOf) when that fits; space left
// over goes to children with a flexible size in proportion (childForceExpand makes every child at least
// flexible 1); when space is short, children shrink from preferred toward their minimum. Without
// flexible children the row is placed by childAlignment. Across the line a controlled child takes the
// inner size (if flexible or force-expanded) or its preferred size up to the inner size, then is aligned
// by childAlignment. With childControl off on an axis the child keeps its own size on that axis and is
// only moved. Children are pinned to the group's upper-left corner; their pivots are respected.
// Inactive children and those with LayoutElement::ignoreLayout are skipped. Sizes are canvas units.
// The canvas layout pass calls Arrange; the group's own min and preferred sizes let groups nest.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class RectTransform;

class LinearLayoutGroup : public Component {
public:
    const RectOffset& padding() const { return m_padding; }
    void SetPadding(const RectOffset& padding);
    float spacing() const { return m_spacing; }
    void SetSpacing(float spacing);
    TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment);
    bool childControlWidth() const { return m_control[0]; }
    bool childControlHeight() const { return m_control[1]; }
    void SetChildControlSize(bool width, bool height);
    bool childForceExpandWidth() const { return m_forceExpand[0]; }
    bool childForceExpandHeight() const { return m_forceExpand[1]; }
    void SetChildForceExpand(bool width, bool height);
    bool reverseArrangement() const { return m_reverse; }
    void SetReverseArrangement(bool reverse);
    // 0 for a row, 1 for a column.
    int axis() const { return m_axis; }

    void Arrange();
    float MinSize(int axis) const;
    float PreferredSize(int axis) const;

protected:
    explicit LinearLayoutGroup(int axis) : m_axis(axis) {}

private:
    struct ChildSizes {
        RectTransform* rect;
        float min, preferred, flexible;
    };
    // The children that take part in the layout, in arrangement order, into `out`.
    void CollectChildren(std::vector<RectTransform*>& out) const;
    ChildSizes Measure(RectTransform& child, int axis) const;
    float Padding(int axis) const { return axis == 0 ? m_padding.horizontal() : m_padding.vertical(); }

    int m_axis;
    RectOffset m_padding;
    float m_spacing = 0.0f;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    bool m_control[2] = {true, true};
    bool m_forceExpand[2] = {true, true};
    bool m_reverse = false;

    // Reused every layout pass so arranging does not allocate. Measuring and arranging each have their
    // own: a parent measures this group while this group is not arranging, never the other way round.
    mutable std::vector<RectTransform*> m_measureChildren;
    std::vector<RectTransform*> m_children;
    std::vector<ChildSizes> m_along;
    std::vector<float> m_sizes;
};

} // namespace engine
