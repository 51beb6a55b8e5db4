/*
 * Settles one min, preferred and flexible size per axis for a layout group to read. An enabled
 * layout group on the element is asked first, otherwise its graphic, and then each override that
 * is zero or more replaces its own value. The setters move nothing themselves; they mark the
 * canvas layout dirty.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void LayoutElement::SetIgnoreLayout(bool ignore) {
    m_ignoreLayout = ignore;
    Canvas::SetLayoutDirty();
}

void LayoutElement::SetMinSize(float width, float height) {
    m_min[0] = width;
    m_min[1] = height;
    Canvas::SetLayoutDirty();
}

void LayoutElement::SetPreferredSize(float width, float height) {
    m_preferred[0] = width;
    m_preferred[1] = height;
    Canvas::SetLayoutDirty();
}

void LayoutElement::SetFlexibleSize(float width, float height) {
    m_flexible[0] = width;
    m_flexible[1] = height;
    Canvas::SetLayoutDirty();
}

bool LayoutElement::TakesPart(const RectTransform& element) {
    if (!element.gameObject().activeSelf())
        return false;
    // A disabled LayoutElement counts as absent, so its ignoreLayout flag has no effect.
    const LayoutElement* le = element.parts().layoutElement;
    return !(le && le->isActiveAndEnabled() && le->m_ignoreLayout);
}

LayoutElement::Sizes LayoutElement::SizesOf(const RectTransform& element, int axis) {
    const RectTransform::Parts& parts = element.parts();
    Sizes sizes;
    if (parts.layoutGroup && parts.layoutGroup->isActiveAndEnabled()) {
        sizes.min = parts.layoutGroup->MinSize(axis);
        sizes.preferred = parts.layoutGroup->PreferredSize(axis);
    } else if (parts.graphic && parts.graphic->isActiveAndEnabled()) {
        // A graphic supplies only a preferred size, so without an override its minimum stays 0.
        sizes.preferred = axis == 0 ? parts.graphic->preferredWidth() : parts.graphic->preferredHeight();
    }
    if (const LayoutElement* le = parts.layoutElement; le && le->isActiveAndEnabled()) {
        if (le->m_min[axis] >= 0.0f)
            sizes.min = le->m_min[axis];
        if (le->m_preferred[axis] >= 0.0f)
            sizes.preferred = le->m_preferred[axis];
        if (le->m_flexible[axis] >= 0.0f)
            sizes.flexible = le->m_flexible[axis];
    }
    // The minimum wins: min 50 over a preferred 30 gives 50. LinearLayoutGroup's shrinking and
    // clamping need preferred to be no less than min.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

} // namespace engine
