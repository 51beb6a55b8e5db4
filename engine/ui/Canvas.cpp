/*
 * Keeps the enabled canvases in a global list and lays out their element trees from the root down.
 * A pass fits each root canvas to the screen, then walks its children, handing every element its
 * parent's finished rect. Queries go through EnsureLayout, which repeats the pass only when the
 * dirty flag, the frame or the screen size calls for it. This state is global and unlocked, so one
 * pass serves all canvases.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Canvas*> g_canvases;
uint64_t g_enableSerial = 0;
uint64_t g_lastLayoutFrame = static_cast<uint64_t>(-1);
Vector2 g_lastLayoutScreen{0.0f};
bool g_inLayout = false;
bool g_layoutDirty = true;
Vector2 g_screenOverride{0.0f};

// `parentRect`: the rect() of rt's parent, final by the time its children are laid out (a safe area
// and a layout group only change their own element and its children).
void LayoutSubtree(RectTransform& rt, const Rect& parentRect) {
    // Hidden screens are laid out when they are shown again (enabling a rect marks the layout dirty).
    if (!rt.gameObject().activeSelf())
        return;
    const RectTransform::Parts& parts = rt.parts();
    // The order matters: the safe area and the parent rect settle this element first, then its
    // group arranges the children, and only then do the children get their own turn.
    if (parts.safeArea && parts.safeArea->isActiveAndEnabled())
        parts.safeArea->Apply();
    rt.ApplyLayoutPosition(parentRect);
    if (parts.layoutGroup && parts.layoutGroup->isActiveAndEnabled())
        parts.layoutGroup->Arrange();
    const Rect own = rt.RectWithin(parentRect);
    for (Transform* child : rt.transform().children())
        if (RectTransform* childRect = RectTransform::Find(*child))
            LayoutSubtree(*childRect, own);
}

} // namespace

Canvas* Canvas::Create(std::string name, int sortingOrder) {
    Runtime::ConstructionScope scope;
    RectTransform* rt = RectTransform::Create(std::move(name));
    auto* canvas = rt->gameObject().AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    rt->gameObject().AddComponent<CanvasScaler>();
    return canvas;
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    // Enabling a canvas again gives it a newer serial, so it moves behind the others with the same
    // sorting order.
    m_enableSerial = ++g_enableSerial;
    g_canvases.push_back(this);
    SetLayoutDirty();
}

void Canvas::OnDisable() {
    g_canvases.erase(std::remove(g_canvases.begin(), g_canvases.end(), this), g_canvases.end());
    if (RectTransform* rt = RectTransform::Find(transform()))
        rt->SetDrivenByCanvas(false);
    SetLayoutDirty();
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

bool Canvas::isRootCanvas() const {
    // The walk starts at the parent, and a disabled canvas above does not count, so disabling an
    // outer canvas can turn a nested one into a root.
    for (RectTransform* rt = rectTransform().parentRect(); rt; rt = rt->parentRect())
        if (Canvas* c = rt->parts().canvas; c && c->isActiveAndEnabled())
            return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = rectTransform().rootCanvas();
    return root ? root : const_cast<Canvas*>(this);
}

float Canvas::scaleFactor() const {
    // m_scaleFactor is written only by DriveRoot, so the layout has to be current before it is
    // read.
    EnsureLayout();
    const Canvas* root = rootCanvas();
    return root->m_scaleFactor;
}

Vector2 Canvas::size() const {
    return rectTransform().rect().size();
}

void Canvas::SetLayoutDirty() {
    g_layoutDirty = true;
}

void Canvas::SetScreenSizeOverride(const Vector2& pixels) {
    g_screenOverride = pixels;
}

void Canvas::ClearScreenSizeOverride() {
    g_screenOverride = Vector2(0.0f);
}

Vector2 Canvas::ScreenSize() {
    // Both sides must be positive for the override to count, which is why clearing it just stores
    // zero.
    if (g_screenOverride.x > 0.0f && g_screenOverride.y > 0.0f)
        return g_screenOverride;
    if (Runtime::HasCurrent()) {
        Input& input = Runtime::Current().input();
        return {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
    }
    return {540.0f, 960.0f};
}

std::vector<Canvas*> Canvas::SortedCanvases() {
    std::vector<Canvas*> out;
    out.reserve(g_canvases.size());
    for (Canvas* c : g_canvases)
        if (c->isRootCanvas() || c->m_overrideSorting)
            out.push_back(c);
    // std::sort is not stable, so the unique enable serial is what keeps ties in a fixed order.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->m_sortingOrder != b->m_sortingOrder)
            return a->m_sortingOrder < b->m_sortingOrder;
        return a->m_enableSerial < b->m_enableSerial;
    });
    return out;
}

void Canvas::DriveRoot(const Vector2& screen) {
    const RectTransform::Parts& parts = rectTransform().parts();
    float scale =
        parts.scaler && parts.scaler->isActiveAndEnabled() ? parts.scaler->ScaleFactorFor(screen) : 1.0f;
    // Written as a negation so that NaN falls back to 1 along with zero and negative scales.
    if (!(scale > 0.0f))
        scale = 1.0f;
    m_scaleFactor = scale;
    RectTransform& rt = rectTransform();
    rt.SetDrivenByCanvas(true);
    // A 540 x 960 screen at scale 0.5 gives a rect of 1080 x 1920 units; the local scale of 0.5
    // below brings it back to 540 x 960 pixels, centred on (270, 480).
    rt.DriveRootRect(screen / scale);

    Transform& t = transform();
    Vector3 position(screen * 0.5f, 0.0f);
    Vector3 localScale(scale, scale, 1.0f);
    if (Transform* parent = t.parent()) {
        Vector3 parentScale = parent->lossyScale();
        // Dividing by the parent's scale cancels it: 0.5 under a parent scaled by 2 becomes 0.25.
        // A zero parent scale leaves the value undivided.
        auto safe = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale = {safe(scale, parentScale.x), safe(scale, parentScale.y), safe(1.0f, parentScale.z)};
        if (t.position() != position)
            t.SetPosition(position);
        if (t.rotation() != Quaternion(1, 0, 0, 0))
            t.SetRotation(Quaternion(1, 0, 0, 0));
    } else {
        if (t.localPosition() != position)
            t.SetLocalPosition(position);
        if (t.localRotation() != Quaternion(1, 0, 0, 0))
            t.SetLocalRotation(Quaternion(1, 0, 0, 0));
    }
    if (t.localScale() != localScale)
        t.SetLocalScale(localScale);
}

void Canvas::ForceUpdateCanvases() {
    if (g_inLayout)
        return;
    // While this is set, layout queries made from within the pass return at once instead of
    // starting another.
    g_inLayout = true;
    Vector2 screen = ScreenSize();
    // Copy: layout callbacks may enable or disable canvases. The copy's storage is kept between passes
    // (the pass is not re-entered while g_inLayout is set).
    static std::vector<Canvas*> canvases;
    canvases.assign(g_canvases.begin(), g_canvases.end());
    for (Canvas* canvas : canvases) {
        if (!canvas->isRootCanvas())
            continue;
        canvas->DriveRoot(screen);
        RectTransform& rt = canvas->rectTransform();
        const RectTransform::Parts& parts = rt.parts();
        // LayoutSubtree is entered only for the children, so the root's own group has to be
        // arranged here, before they are visited.
        if (parts.layoutGroup && parts.layoutGroup->isActiveAndEnabled())
            parts.layoutGroup->Arrange();
        const Rect own = rt.rect();
        for (Transform* child : rt.transform().children())
            if (RectTransform* childRect = RectTransform::Find(*child))
                LayoutSubtree(*childRect, own);
    }
    // Without a runtime the frame stays 0 here and in EnsureLayout, so then only the dirty flag or
    // a new screen size triggers another pass.
    g_lastLayoutFrame = Runtime::HasCurrent() ? Runtime::Current().time().frameCount : 0;
    g_lastLayoutScreen = screen;
    g_layoutDirty = false;
    g_inLayout = false;
}

void Canvas::EnsureLayout() {
    if (g_inLayout)
        return;
    uint64_t frame = Runtime::HasCurrent() ? Runtime::Current().time().frameCount : 0;
    if (g_layoutDirty || frame != g_lastLayoutFrame || ScreenSize() != g_lastLayoutScreen)
        ForceUpdateCanvases();
}

} // namespace engine
