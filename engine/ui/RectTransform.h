// The rectangle of an interface element: a component that sits beside the object's Transform.
//
// Placement, in the parent rect's units ("canvas units" under a scaled canvas):
//   anchorMin / anchorMax  fractions of the parent rect that the element's corners are pinned to; equal
//                          anchors pin a point, different ones stretch the element with its parent
//   sizeDelta              the element's size minus the span between its anchors (its plain size when the
//                          anchors are equal)
//   pivot                  fraction of the element's own rect that anchoredPosition places and that scale
//                          and rotation turn around
//   anchoredPosition       the pivot's offset from the anchor reference point (the point between the
//                          anchors at the pivot's fractions)
// Local rotation and scale are the Transform's. The element's local x/y position is derived from the
// placement and written into the Transform; moving the Transform directly (a tween of the position, a
// reparent that keeps the world position) moves anchoredPosition by the same amount.
//
// The world space of a screen canvas is screen pixels, origin bottom-left, y up, like pointer positions.
// The queries that return screen or world values bring the layout of all canvases up to date first.
// Children are laid out by the canvas layout pass; see Canvas.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <array>
#include <string>

namespace engine {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class Graphic;
class LayoutElement;
class LinearLayoutGroup;
class RectMask;
class SafeAreaFitter;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // Creates an active object with a RectTransform under `parent` (a root object when null).
    static RectTransform* Create(std::string name, Transform* parent = nullptr);
    static RectTransform* Create(std::string name, RectTransform* parent) {
        return Create(std::move(name), parent ? &parent->transform() : nullptr);
    }
    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);
    // The RectTransform of a Transform's object, or null.
    static RectTransform* Find(const Transform& transform);

    const Vector2& anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(const Vector2& value);
    const Vector2& anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(const Vector2& value);
    void SetAnchors(const Vector2& min, const Vector2& max);
    const Vector2& pivot() const { return m_pivot; }
    void SetPivot(const Vector2& value);
    const Vector2& anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    const Vector2& sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(const Vector2& value);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& value);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& value);

    // Makes the size along `axis` equal to `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches over the whole parent, inset by the given margins.
    void StretchToParent(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    // Pins anchors and pivot to one point of the parent (fractions) and sets position and size.
    void Place(const Vector2& anchor, const Vector2& position, const Vector2& size);

    // The element's rect in its own local space: position relative to the pivot, and size.
    Rect rect() const;
    // Corners in world space (screen pixels for a screen canvas): lower-left, upper-left, upper-right,
    // lower-right. Rotation and scale included.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    // Axis-aligned bounds of the world corners, in screen pixels.
    Rect ScreenRect() const;
    // The same bounds in canvas units, origin at the lower-left corner of the root canvas.
    Rect CanvasRect() const;
    // Screen position of a point given in the element's local space.
    Vector2 LocalToScreenPoint(const Vector2& local) const;
    // The element's local point under a screen point; false when the element is seen edge-on.
    bool ScreenPointToLocal(const Vector2& screen, Vector2& local) const;
    bool ContainsScreenPoint(const Vector2& screen) const;

    RectTransform* parentRect() const;
    // The outermost canvas above (or on) this element, or null.
    Canvas* rootCanvas() const;

    // --- layout internals (used by Canvas and the layout components) ---
    struct Parts {
        Canvas* canvas = nullptr;
        CanvasScaler* scaler = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        Graphic* graphic = nullptr;
        LinearLayoutGroup* layoutGroup = nullptr;
        LayoutElement* layoutElement = nullptr;
        SafeAreaFitter* safeArea = nullptr;
    };
    // The interface components on this object, rescanned whenever its component list changes.
    const Parts& parts() const;
    // Folds a Transform move into anchoredPosition, then writes the derived local position. The layout
    // pass walks down the tree and passes the parent's rect() it already has.
    void ApplyLayoutPosition(const Rect& parentRect);
    // rect() for a parent whose rect() is `parentRect`.
    Rect RectWithin(const Rect& parentRect) const;
    // Root canvases size and place their own rect; these writes skip the Transform.
    void SetDrivenByCanvas(bool driven) { m_drivenByCanvas = driven; }
    void DriveRootRect(const Vector2& size);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 ComputeLocalPosition() const;
    Vector2 LocalPositionWithin(const Rect& parentRect) const;
    Rect RectFromParentSize(const Vector2* parentSize) const;
    void SyncFromTransform() const;
    void WriteLocalPosition();
    void WriteLocalPosition(const Vector2& position);
    void Changed(bool affectsChildren);

    Vector2 m_anchorMin{0.5f};
    Vector2 m_anchorMax{0.5f};
    Vector2 m_pivot{0.5f};
    mutable Vector2 m_anchoredPosition{0.0f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    mutable Vector2 m_written{0.0f};
    mutable bool m_hasWritten = false;
    bool m_drivenByCanvas = false;

    mutable Parts m_parts;
    mutable size_t m_partsCount = static_cast<size_t>(-1);
    mutable uint64_t m_partsLastId = 0;
};

} // namespace engine
