// A screen-space interface canvas: the root of a tree of RectTransforms drawn over the 3D view.
//
// A root canvas (no live canvas above it) covers the whole screen: its rect is the screen size divided
// by its scale factor (from a CanvasScaler on the same object, else 1), and its Transform is placed so
// that world space under it is screen pixels (origin bottom-left, y up). A nested canvas is an ordinary
// element of its root's tree unless overrideSorting is set; then it is drawn and hit-tested in its own
// place in the canvas order.
//
// Canvas order (SortedCanvases): by sortingOrder, lowest first (drawn first, hit last); ties in the
// order the canvases were enabled. Inside a canvas, children draw after their parent and later siblings
// draw over earlier ones (Transform::SetAsLastSibling brings an element to the front).
//
// The layout pass (ForceUpdateCanvases) sizes root canvases, runs safe-area fitters and layout groups, and
// writes every element's local position. EnsureLayout runs it when something changed or a new frame
// began; hit-testing, drawing and the RectTransform queries call EnsureLayout, so callers normally need
// not. After reparenting or reordering children, call ForceUpdateCanvases before querying in the same
// frame.
//
// The screen size is the runtime Input's (window pixels) unless SetScreenSizeOverride is set.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

class RectTransform;

class Canvas final : public Component {
public:
    // An active root object with a RectTransform, a Canvas and a CanvasScaler (reference 1080 x 1920).
    static Canvas* Create(std::string name, int sortingOrder = 0);

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Screen pixels per canvas unit (the root's, for a nested canvas).
    float scaleFactor() const;
    // Size of the canvas rect in canvas units.
    Vector2 size() const;
    RectTransform& rectTransform() const;

    static std::vector<Canvas*> SortedCanvases();
    static void ForceUpdateCanvases();
    static void EnsureLayout();
    static void SetLayoutDirty();

    static void SetScreenSizeOverride(const Vector2& pixels);
    static void ClearScreenSizeOverride();
    static Vector2 ScreenSize();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DriveRoot(const Vector2& screen);

    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
    uint64_t m_enableSerial = 0;
};

} // namespace engine
