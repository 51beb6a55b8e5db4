/*
 * Derives an element's rect and local position from its anchors, pivot, size and offset, and keeps
 * the Transform in step with them. A setter first folds in any direct move of the Transform, then
 * changes its fields, then calls Changed, which writes the new local position and requests a
 * layout pass where children depend on the result. m_written holds the position last written here,
 * so a difference from it means the Transform was moved from outside. Sizes are computed on demand
 * up the parent chain, while the screen queries bring the layout up to date first because they
 * read world matrices.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SafeAreaFitter.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace engine {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    return object->AddComponent<RectTransform>();
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = Find(object.transform()))
        return *rt;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Find(const Transform& transform) {
    const auto& components = transform.gameObject().components();
    // Usually the first component, so try it before the general search. The class is final: the exact
    // type says it, cheaper than a dynamic_cast.
    if (!components.empty()) {
        Component* front = components.front().get();
        if (typeid(*front) == typeid(RectTransform))
            return static_cast<RectTransform*>(front);
    }
    return transform.gameObject().GetComponent<RectTransform>();
}

// The cache is keyed on the component count and the instance id of the last component, so an
// unchanged list costs two comparisons instead of a round of dynamic casts. m_partsCount starts at
// the largest size_t, which forces a scan on the first call. When several components fit one slot,
// the first in the list wins.
const RectTransform::Parts& RectTransform::parts() const {
    const auto& components = gameObject().components();
    uint64_t lastId = components.empty() ? 0 : components.back()->GetInstanceID();
    if (components.size() == m_partsCount && lastId == m_partsLastId)
        return m_parts;
    m_parts = {};
    for (const auto& owned : components) {
        Component* c = owned.get();
        if (!m_parts.canvas)
            m_parts.canvas = dynamic_cast<Canvas*>(c);
        if (!m_parts.scaler)
            m_parts.scaler = dynamic_cast<CanvasScaler*>(c);
        if (!m_parts.group)
            m_parts.group = dynamic_cast<CanvasGroup*>(c);
        if (!m_parts.mask)
            m_parts.mask = dynamic_cast<RectMask*>(c);
        if (!m_parts.graphic)
            m_parts.graphic = dynamic_cast<Graphic*>(c);
        if (!m_parts.layoutGroup)
            m_parts.layoutGroup = dynamic_cast<LinearLayoutGroup*>(c);
        if (!m_parts.layoutElement)
            m_parts.layoutElement = dynamic_cast<LayoutElement*>(c);
        if (!m_parts.safeArea)
            m_parts.safeArea = dynamic_cast<SafeAreaFitter*>(c);
    }
    m_partsCount = components.size();
    m_partsLastId = lastId;
    return m_parts;
}

// ---------------------------------------------------------------- placement

void RectTransform::Changed(bool affectsChildren) {
    WriteLocalPosition();
    if (affectsChildren)
        Canvas::SetLayoutDirty();
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    SyncFromTransform();
    m_anchorMin = value;
    Changed(true);
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    SyncFromTransform();
    m_anchorMax = value;
    Changed(true);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    SyncFromTransform();
    m_anchorMin = min;
    m_anchorMax = max;
    Changed(true);
}

void RectTransform::SetPivot(const Vector2& value) {
    SyncFromTransform();
    m_pivot = value;
    Changed(true);
}

const Vector2& RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    SyncFromTransform();
    m_anchoredPosition = value;
    // Moving an element leaves its own rect unchanged, and children are placed relative to that
    // rect, so no layout pass is requested.
    Changed(false);
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    SyncFromTransform();
    m_sizeDelta = value;
    Changed(true);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - m_sizeDelta * m_pivot;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + m_sizeDelta * (Vector2(1.0f) - m_pivot);
}

void RectTransform::SetOffsetMin(const Vector2& value) {
    Vector2 shift = value - offsetMin();
    m_sizeDelta -= shift;
    // The opposite corner has to stay put, so the pivot takes only part of the shift. With pivot
    // 0.5, size 100 and position 0, raising the left offset from -50 to -40 gives size 90 and
    // position 5, and the right offset remains 50.
    m_anchoredPosition += shift * (Vector2(1.0f) - m_pivot);
    Changed(true);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    Vector2 shift = value - offsetMax();
    m_sizeDelta += shift;
    m_anchoredPosition += shift * m_pivot;
    Changed(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SyncFromTransform();
    int i = axis == Axis::Horizontal ? 0 : 1;
    RectTransform* parent = parentRect();
    float parentSize = parent ? parent->rect().size()[i] : 0.0f;
    // With a parent 400 wide, anchors 0.25 and 0.75 and a wanted size of 150, sizeDelta becomes
    // 150 - 200 = -50, and rect() adds the 200 span back. Without a parent rect the size is stored
    // as it is.
    m_sizeDelta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
    Changed(true);
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
    SyncFromTransform();
    m_anchorMin = Vector2(0.0f);
    m_anchorMax = Vector2(1.0f);
    m_sizeDelta = {-(left + right), -(bottom + top)};
    // The offset is that of the centre pivot. Margins of 10 left and 30 right in a parent 200 wide
    // give size 160 and offset -10, so the element runs from 10 to 170.
    m_anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    m_pivot = Vector2(0.5f);
    Changed(true);
}

void RectTransform::Place(const Vector2& anchor, const Vector2& position, const Vector2& size) {
    SyncFromTransform();
    m_anchorMin = m_anchorMax = m_pivot = anchor;
    m_anchoredPosition = position;
    m_sizeDelta = size;
    Changed(true);
}

void RectTransform::DriveRootRect(const Vector2& size) {
    m_anchorMin = m_anchorMax = m_pivot = Vector2(0.5f);
    m_anchoredPosition = Vector2(0.0f);
    // Only a new size requests layout, so repeating the call with the same size causes no further
    // pass.
    if (m_sizeDelta != size) {
        m_sizeDelta = size;
        Canvas::SetLayoutDirty();
    }
}

// ---------------------------------------------------------------- geometry

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? Find(*parent) : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // `found` is overwritten on the way up, so the last active canvas wins. The walk ends at the
    // first ancestor without a RectTransform.
    for (const RectTransform* rt = this; rt; rt = rt->parentRect())
        if (Canvas* c = rt->parts().canvas; c && c->isActiveAndEnabled())
            found = c;
    return found;
}

// Recurses up the parents, so it reflects their current fields without waiting for a layout pass.
// The recursion ends at a canvas-driven rect or one without a parent rect, where sizeDelta alone
// is the size.
Rect RectTransform::rect() const {
    if (!m_drivenByCanvas)
        if (RectTransform* parent = parentRect()) {
            Vector2 parentSize = parent->rect().size();
            return RectFromParentSize(&parentSize);
        }
    return RectFromParentSize(nullptr);
}

Rect RectTransform::RectWithin(const Rect& parentRect) const {
    Vector2 parentSize = parentRect.size();
    return RectFromParentSize(m_drivenByCanvas ? nullptr : &parentSize);
}

Rect RectTransform::RectFromParentSize(const Vector2* parentSize) const {
    Vector2 size = m_sizeDelta;
    if (parentSize)
        size += *parentSize * (m_anchorMax - m_anchorMin);
    // The pivot is the local origin: an element 100 wide with pivot 0.25 starts at x = -25.
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ComputeLocalPosition() const {
    RectTransform* parent = parentRect();
    if (!parent)
        return m_anchoredPosition;
    return LocalPositionWithin(parent->rect());
}

Vector2 RectTransform::LocalPositionWithin(const Rect& parentRect) const {
    // The parent's rect is relative to the parent's pivot, so the result is already a local
    // position. In a parent 200 wide with pivot 0.5, whose rect starts at -100, anchors 0 and
    // position 10 give -90.
    Vector2 reference = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return parentRect.PointAt(reference) + m_anchoredPosition;
}

// Has to run before the placement changes or the Transform is written, otherwise an outside move
// is overwritten and lost. If 50 was written and the Transform now reads 65, the anchored position
// grows by 15, and m_written takes 65 so that the move counts once. Before the first write there
// is nothing to compare with.
void RectTransform::SyncFromTransform() const {
    if (!m_hasWritten || m_drivenByCanvas)
        return;
    const Vector3& local = transform().localPosition();
    if (local.x != m_written.x || local.y != m_written.y) {
        m_anchoredPosition += Vector2(local.x, local.y) - m_written;
        m_written = {local.x, local.y};
    }
}

void RectTransform::WriteLocalPosition() {
    if (m_drivenByCanvas)
        return;
    WriteLocalPosition(ComputeLocalPosition());
}

void RectTransform::WriteLocalPosition(const Vector2& p) {
    Vector3 current = transform().localPosition();
    if (current.x != p.x || current.y != p.y)
        transform().SetLocalPosition({p.x, p.y, current.z});
    // Keep the exact floats just written, since SyncFromTransform compares without a tolerance.
    m_written = p;
    m_hasWritten = true;
}

void RectTransform::ApplyLayoutPosition(const Rect& parentRect) {
    SyncFromTransform();
    if (!m_drivenByCanvas)
        WriteLocalPosition(LocalPositionWithin(parentRect));
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    Rect r = rect();
    corners[0] = {r.x, r.y, 0.0f};
    corners[1] = {r.x, r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.y, 0.0f};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    Canvas::EnsureLayout();
    GetLocalCorners(corners);
    const Matrix4& m = transform().localToWorldMatrix();
    for (Vector3& c : corners)
        c = Vector3(m * Vector4(c, 1.0f));
}

Rect RectTransform::ScreenRect() const {
    std::array<Vector3, 4> c;
    GetWorldCorners(c);
    Vector2 lo(c[0]), hi(c[0]);
    for (const Vector3& p : c) {
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    return Rect::MinMax(lo, hi);
}

Rect RectTransform::CanvasRect() const {
    Rect screen = ScreenRect();
    Canvas* canvas = rootCanvas();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return {screen.x / scale, screen.y / scale, screen.width / scale, screen.height / scale};
}

Vector2 RectTransform::LocalToScreenPoint(const Vector2& local) const {
    Canvas::EnsureLayout();
    return Vector2(transform().localToWorldMatrix() * Vector4(local, 0.0f, 1.0f));
}

bool RectTransform::ScreenPointToLocal(const Vector2& screen, Vector2& local) const {
    Canvas::EnsureLayout();
    // The element is flat in its local z = 0 plane and seen straight down the z axis: solve the 2x2 system
    // screen = origin + x * column0 + y * column1.
    const Matrix4& m = transform().localToWorldMatrix();
    Vector2 c0(m[0]), c1(m[1]), origin(m[3]);
    // Near zero when the element is edge-on or scaled flat; `local` is then left untouched.
    float det = c0.x * c1.y - c0.y * c1.x;
    if (std::abs(det) < 1e-9f)
        return false;
    Vector2 d = screen - origin;
    // Cramer's rule. With scale 2, origin (100, 50) and screen point (140, 70), d is (40, 20) and
    // det is 4, which gives local (20, 10).
    local = {(d.x * c1.y - d.y * c1.x) / det, (c0.x * d.y - c0.y * d.x) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::OnEnable() {
    Canvas::SetLayoutDirty();
}
void RectTransform::OnDisable() {
    Canvas::SetLayoutDirty();
}

} // namespace engine
