/*
 * Measures the children, shares out the length along the line, then writes anchors, size and
 * position to each child. MinSize and PreferredSize reach nested groups through
 * LayoutElement::SizesOf, so measuring runs from the inside out. Arrange works from the rect the
 * group has at that moment, so a parent that controls this group's size must be arranged before
 * it.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void LinearLayoutGroup::SetPadding(const RectOffset& padding) {
    m_padding = padding;
    Canvas::SetLayoutDirty();
}

void LinearLayoutGroup::SetSpacing(float spacing) {
    m_spacing = spacing;
    Canvas::SetLayoutDirty();
}

void LinearLayoutGroup::SetChildAlignment(TextAnchor alignment) {
    m_childAlignment = alignment;
    Canvas::SetLayoutDirty();
}

void LinearLayoutGroup::SetChildControlSize(bool width, bool height) {
    m_control[0] = width;
    m_control[1] = height;
    Canvas::SetLayoutDirty();
}

void LinearLayoutGroup::SetChildForceExpand(bool width, bool height) {
    m_forceExpand[0] = width;
    m_forceExpand[1] = height;
    Canvas::SetLayoutDirty();
}

void LinearLayoutGroup::SetReverseArrangement(bool reverse) {
    m_reverse = reverse;
    Canvas::SetLayoutDirty();
}

void LinearLayoutGroup::CollectChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    // Children without a RectTransform are left out too, so they take neither room nor a gap.
    for (Transform* child : transform().children())
        if (RectTransform* rt = RectTransform::Find(*child); rt && LayoutElement::TakesPart(*rt))
            out.push_back(rt);
    if (m_reverse)
        std::reverse(out.begin(), out.end());
}

LinearLayoutGroup::ChildSizes LinearLayoutGroup::Measure(RectTransform& child, int axis) const {
    ChildSizes s{&child, 0.0f, 0.0f, 0.0f};
    if (m_control[axis]) {
        LayoutElement::Sizes sizes = LayoutElement::SizesOf(child, axis);
        s.min = sizes.min;
        s.preferred = sizes.preferred;
        s.flexible = sizes.flexible;
    } else {
        // Equal min and preferred keep an uncontrolled child from being squeezed when space is
        // short.
        s.min = s.preferred = child.rect().size()[axis];
    }
    // Force expand is a floor: a child with flexible 3 keeps its larger share beside one raised to
    // 1.
    if (m_forceExpand[axis])
        s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

float LinearLayoutGroup::MinSize(int axis) const {
    float total = 0.0f;
    std::vector<RectTransform*>& children = m_measureChildren;
    CollectChildren(children);
    for (RectTransform* child : children) {
        float m = Measure(*child, axis).min;
        // Lengths add up along the line, while across it the largest child decides. In a row with
        // spacing 10 and padding 5 on each side, children 40 and 60 wide need 40 + 60 + 10 + 10 =
        // 120.
        total = axis == m_axis ? total + m : std::max(total, m);
    }
    // The size check matters because size() - 1 is unsigned and would wrap to a huge number with
    // no children; an empty group measures as its padding alone.
    if (axis == m_axis && children.size() > 1)
        total += m_spacing * static_cast<float>(children.size() - 1);
    return total + Padding(axis);
}

float LinearLayoutGroup::PreferredSize(int axis) const {
    float total = 0.0f;
    std::vector<RectTransform*>& children = m_measureChildren;
    CollectChildren(children);
    for (RectTransform* child : children) {
        float p = Measure(*child, axis).preferred;
        total = axis == m_axis ? total + p : std::max(total, p);
    }
    if (axis == m_axis && children.size() > 1)
        total += m_spacing * static_cast<float>(children.size() - 1);
    return total + Padding(axis);
}

void LinearLayoutGroup::Arrange() {
    std::vector<RectTransform*>& children = m_children;
    CollectChildren(children);
    // Besides saving work, this keeps the gap count below from wrapping.
    if (children.empty())
        return;
    RectTransform& self = RectTransform::Of(gameObject());
    Rect r = self.rect();
    const int main = m_axis, cross = 1 - m_axis;
    const Vector2 fractions = AnchorFractions(m_childAlignment);
    // Alignment as a fraction of free space measured from the start of each axis: left for x, top for y.
    const float align[2] = {fractions.x, 1.0f - fractions.y};
    const float startPad[2] = {m_padding.left, m_padding.top};
    const float inner[2] = {r.width - m_padding.horizontal(), r.height - m_padding.vertical()};

    std::vector<ChildSizes>& along = m_along;
    along.clear();
    float totalMin = 0.0f, totalPreferred = 0.0f, totalFlexible = 0.0f;
    for (RectTransform* child : children) {
        along.push_back(Measure(*child, main));
        totalMin += along.back().min;
        totalPreferred += along.back().preferred;
        totalFlexible += along.back().flexible;
    }
    float gaps = m_spacing * static_cast<float>(children.size() - 1);
    totalMin += gaps;
    totalPreferred += gaps;
    float available = inner[main];

    std::vector<float>& sizes = m_sizes;
    sizes.assign(children.size(), 0.0f);
    float surplus = available - totalPreferred;
    float shrink = 1.0f;
    // Shrink is the share of the min-to-preferred range that still fits. Two children with min 20
    // and preferred 100, spacing 10 and 130 available give (130 - 50) / (210 - 50) = 0.5, so each
    // gets 60. Below the total minimum it clamps to 0 and the line runs past the end. The totals
    // must differ, or this would divide by zero.
    if (surplus < 0.0f && totalPreferred > totalMin)
        shrink = std::clamp((available - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    float used = gaps;
    for (size_t i = 0; i < children.size(); ++i) {
        const ChildSizes& s = along[i];
        // A surplus of 60 between flexible 1 and 2 adds 20 and 40. With no flexible child it stays
        // unused, for the alignment below to place.
        if (surplus >= 0.0f)
            sizes[i] = s.preferred + (totalFlexible > 0.0f ? surplus * s.flexible / totalFlexible : 0.0f);
        else
            sizes[i] = s.min + (s.preferred - s.min) * shrink;
        used += sizes[i];
    }
    // With 200 available, 140 used and centred alignment, the line starts 30 past the padding. An
    // overflowing line starts right at the padding, whatever the alignment.
    float position = startPad[main] + std::max(0.0f, available - used) * align[main];

    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        ChildSizes across = Measure(child, cross);
        float crossSize = across.preferred;
        // An uncontrolled child keeps its measured size. The clamp lets a controlled child stick
        // out when its minimum exceeds the inner size.
        if (m_control[cross])
            crossSize = across.flexible > 0.0f ? inner[cross]
                                               : std::clamp(inner[cross], across.min, across.preferred);
        float crossPosition = startPad[cross] + (inner[cross] - crossSize) * align[cross];

        float start[2], size[2];
        start[main] = position;
        size[main] = sizes[i];
        start[cross] = crossPosition;
        size[cross] = crossSize;

        const Vector2 topLeft(0.0f, 1.0f);
        // With both anchors on one point, sizeDelta is the child's size itself, which the writes
        // below depend on. Here and below, setters are called only when a value differs, so a
        // settled layout writes nothing.
        if (child.anchorMin() != topLeft || child.anchorMax() != topLeft)
            child.SetAnchors(topLeft, topLeft);
        Vector2 sizeDelta = child.sizeDelta();
        for (int a = 0; a < 2; ++a)
            if (m_control[a])
                sizeDelta[a] = size[a];
        if (sizeDelta != child.sizeDelta())
            child.SetSizeDelta(sizeDelta);
        Vector2 pivot = child.pivot();
        // Layout offsets grow downward but anchored y grows upward, hence the minus sign. The
        // pivot is measured from the bottom, so its distance from the top is 1 - pivot.y: start
        // 10, height 40 and pivot 0.5 give y = -30.
        Vector2 anchored(start[0] + size[0] * pivot.x, -(start[1] + size[1] * (1.0f - pivot.y)));
        if (anchored != child.anchoredPosition())
            child.SetAnchoredPosition(anchored);
        position += sizes[i] + m_spacing;
    }
}

} // namespace engine
