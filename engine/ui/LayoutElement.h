// Overrides the sizes a layout group reads from an element (canvas units; a negative value means "not
// set": the group falls back to the element's own layout group or graphic, then 0), or takes the element
// out of its parent's layout with ignoreLayout.
//   min        the group never makes it smaller
//   preferred  what it gets when there is room
//   flexible   its share of any space left over after every child got its preferred size
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class LayoutElement final : public Component {
public:
    struct Sizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };

    bool ignoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore);
    float minWidth() const { return m_min[0]; }
    float minHeight() const { return m_min[1]; }
    float preferredWidth() const { return m_preferred[0]; }
    float preferredHeight() const { return m_preferred[1]; }
    float flexibleWidth() const { return m_flexible[0]; }
    float flexibleHeight() const { return m_flexible[1]; }
    void SetMinSize(float width, float height);
    void SetPreferredSize(float width, float height);
    void SetFlexibleSize(float width, float height);

    // What a layout group sees of `element` along axis 0 (width) or 1 (height).
    static Sizes SizesOf(const RectTransform& element, int axis);
    // False for elements the group skips: inactive ones and those that ignore layout.
    static bool TakesPart(const RectTransform& element);

private:
    bool m_ignoreLayout = false;
    float m_min[2] = {-1.0f, -1.0f};
    float m_preferred[2] = {-1.0f, -1.0f};
    float m_flexible[2] = {-1.0f, -1.0f};
};

} // namespace engine
