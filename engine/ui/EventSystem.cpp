/*
 * Turns pointer events into calls on interface handlers, and answers what lies under a point or
 * which buttons are on show. RoutePointer keeps one Pointer record per finger: a Down raycasts and
 * fixes the press and drag targets, later Moves work from those stored targets, and the Up
 * raycasts again to decide the click. Raycast and FindShownButtons share a scheme: bring the
 * layout up to date, then walk the sorted canvases while folding group and mask state from parent
 * to child. Enabled event systems are kept in g_enabled in the order they were enabled, and the
 * last one is current.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonIndex.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Equals the last entry of g_enabled, or null when that is empty; OnEnable and OnDisable keep the
// two in step.
EventSystem* g_current = nullptr;
std::vector<EventSystem*> g_enabled;

uint64_t CurrentFrame() {
    return Runtime::HasCurrent() ? Runtime::Current().time().frameCount : 0;
}

// The first object from `start` up the hierarchy with a live component implementing H.
template <typename H>
GameObject* FindHandler(GameObject* start) {
    // The search includes `start` itself. A null start gives null, so callers can pass the result
    // of a missed raycast straight in.
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
                return &t->gameObject();
    return nullptr;
}

// Calls every live H on `target`; false when it has none.
template <typename H, typename F>
bool Execute(GameObject* target, F&& call) {
    if (!target)
        return false;
    // The handlers are gathered before the first call because a handler may add components to the
    // target, which would upset a loop over the live list. Liveness is tested again before each
    // call, since an earlier handler may have disabled a later one.
    std::vector<Component*> handlers;
    for (const auto& c : target->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
            handlers.push_back(c.get());
    for (Component* c : handlers)
        if (c->isActiveAndEnabled())
            call(*dynamic_cast<H*>(c));
    return !handlers.empty();
}

// Searches depth first for the topmost hit. Children are tried last to first and before the node's
// own graphic, the reverse of draw order, so the first hit found is the one drawn on top.
GameObject* RaycastNode(const RectTransform& rt, const Vector2& point, const UiTree::State& parent) {
    if (!rt.gameObject().activeSelf())
        return nullptr;
    UiTree::State state = UiTree::WithGroup(parent, rt);
    const RectTransform::Parts& parts = rt.parts();
    UiTree::State inner = UiTree::WithMask(state, rt);
    // A mask clips what is below it, not its own element: a point outside `inner.clip` skips the
    // children, while the graphic on this node is tested further down against the parent's clip
    // alone.
    if (!inner.clipped || inner.clip.Contains(point)) {
        const auto& children = rt.transform().children();
        for (size_t i = children.size(); i-- > 0;) {
            RectTransform* child = RectTransform::Find(*children[i]);
            // Separate canvases are left out here because Raycast starts a walk of its own at each
            // sorted canvas, in sorting order.
            if (!child || UiTree::IsSeparateCanvas(*child))
                continue;
            if (GameObject* hit = RaycastNode(*child, point, inner))
                return hit;
        }
    }
    const Graphic* graphic = parts.graphic;
    // blocksRaycasts is checked per graphic and does not prune the walk above, because a group
    // further down with ignoreParentGroups starts afresh and may block raycasts again.
    if (state.blocksRaycasts && (!parent.clipped || parent.clip.Contains(point)) && graphic &&
        graphic->isActiveAndEnabled() && graphic->raycastTarget() && graphic->IsRaycastHit(point))
        return &rt.gameObject();
    return nullptr;
}

// `button` on `rt`, under the groups and masks `parent` and its own group `state`: listed when any of
// it is on screen and not faded out.
void AddIfShown(Button& button, const RectTransform& rt, const UiTree::State& parent,
                const UiTree::State& state, const Rect& screen, std::vector<EventSystem::ShownButton>& out) {
    Rect bounds = rt.ScreenRect();
    // Only the part of the button inside both the screen and the masks above it counts, so a
    // button that is half scrolled out is still listed. A mask on the button itself plays no part,
    // as in RaycastNode.
    Rect visible = bounds.Intersect(screen);
    if (parent.clipped)
        visible = visible.Intersect(parent.clip);
    // Group alphas multiply, so nested fades can fall below the limit together: 0.02 inside 0.04
    // gives 0.0008 and hides the button, while 0.1 inside 0.1 gives 0.01 and keeps it.
    if (state.alpha > 0.001f && !visible.IsEmpty()) {
        EventSystem::ShownButton shown;
        shown.button = &button;
        shown.name = rt.gameObject().name();
        shown.text = button.LabelText();
        shown.screenCenter = button.ScreenCenter();
        // The raycast may hit a child such as a label; climbing from there to the first click
        // handler still arrives at the button. If something else covers the centre, the button
        // stays listed with `clickable` false.
        GameObject* hit = EventSystem::Raycast(shown.screenCenter);
        shown.clickable =
            button.IsInteractable() && FindHandler<IPointerClickHandler>(hit) == &rt.gameObject();
        out.push_back(std::move(shown));
    }
}

// True when a walk of the sorted canvases reaches `rt`: it or an element above it, through unbroken
// interface elements, carries a canvas of the sorted list.
bool ReachedByCanvasWalk(const RectTransform& rt) {
    // A nested canvas that neither overrides sorting nor is a root does not count, so the climb
    // goes on past it. It ends with false where parentRect gives no further element.
    for (const RectTransform* node = &rt; node; node = node->parentRect()) {
        const Canvas* canvas = node->parts().canvas;
        if (canvas && canvas->isActiveAndEnabled() && (canvas->overrideSorting() || canvas->isRootCanvas()))
            return true;
    }
    return false;
}

// The alpha the canvas groups on `rt` and above give it (UiTree's fold, without the masks).
float GroupAlpha(const RectTransform& rt) {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* node = &rt; node; node = node->parentRect())
        chain.push_back(node);
    // The chain was gathered from the leaf up but must be folded from the root down: a group with
    // ignoreParentGroups discards what came before it, so the order changes the result.
    UiTree::State state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        state = UiTree::WithGroup(state, **it);
    return state.alpha;
}

// Adds a button before descending into its children, which gives draw order. An inactive object
// ends the walk for its whole subtree, whereas a disabled Button only leaves itself out.
void CollectButtons(const RectTransform& rt, const UiTree::State& parent, const Rect& screen,
                    std::vector<EventSystem::ShownButton>& out) {
    if (!rt.gameObject().activeSelf())
        return;
    UiTree::State state = UiTree::WithGroup(parent, rt);
    // The button gets `parent` for clipping and `state` for alpha; the node's own mask is folded
    // in afterwards, for the children only.
    if (Button* button = rt.gameObject().GetComponent<Button>(); button && button->isActiveAndEnabled())
        AddIfShown(*button, rt, parent, state, screen, out);
    UiTree::State inner = UiTree::WithMask(state, rt);
    for (Transform* child : rt.transform().children()) {
        RectTransform* childRect = RectTransform::Find(*child);
        if (childRect && !UiTree::IsSeparateCanvas(*childRect))
            CollectButtons(*childRect, inner, screen, out);
    }
}

} // namespace

EventSystem* EventSystem::current() {
    return g_current;
}

EventSystem* EventSystem::Create() {
    GameObject* object = GameObject::Create("EventSystem");
    return object->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    g_enabled.push_back(this);
    g_current = this;
    if (Runtime::HasCurrent())
        Runtime::Current().input().SetPointerRouter(this);
}

void EventSystem::OnDisable() {
    g_enabled.erase(std::remove(g_enabled.begin(), g_enabled.end(), this), g_enabled.end());
    // The most recently enabled of the remaining systems takes over, so disabling one that is not
    // last leaves the current one as it was.
    g_current = g_enabled.empty() ? nullptr : g_enabled.back();
    if (Runtime::HasCurrent()) {
        Input& input = Runtime::Current().input();
        // The router is handed on only if it is still this object; one installed by somebody else
        // is left in place.
        if (input.pointerRouter() == this)
            input.SetPointerRouter(g_current);
    }
    // Forgetting the fingers means that a Move or Up arriving after a later enable is ignored
    // until that finger goes down again.
    m_pointers.clear();
}

GameObject* EventSystem::Raycast(const Vector2& screen) {
    Canvas::EnsureLayout();
    std::vector<Canvas*> canvases = Canvas::SortedCanvases();
    // SortedCanvases is in draw order, so going backwards tests the topmost canvas first.
    for (size_t i = canvases.size(); i-- > 0;) {
        const RectTransform& rt = canvases[i]->rectTransform();
        if (GameObject* hit = RaycastNode(rt, screen, UiTree::Inherited(rt)))
            return hit;
    }
    return nullptr;
}

std::vector<EventSystem::ShownButton> EventSystem::FindShownButtons() {
    Canvas::EnsureLayout();
    Vector2 size = Canvas::ScreenSize();
    Rect screen(0.0f, 0.0f, size.x, size.y);
    std::vector<ShownButton> out;
    for (Canvas* canvas : Canvas::SortedCanvases()) {
        const RectTransform& rt = canvas->rectTransform();
        CollectButtons(rt, UiTree::Inherited(rt), screen, out);
    }
    return out;
}

std::vector<EventSystem::ShownButton> EventSystem::FindShownButtonsNamed(std::string_view name) {
    std::vector<ShownButton> out;
    // Candidates first, without a layout: enabled, reached by the canvas walk, not faded out by the
    // groups above (the alpha does not depend on the layout).
    std::vector<std::pair<Button*, const RectTransform*>> candidates;
    for (Button* button : ButtonIndex::Named(name)) {
        if (!button->isActiveAndEnabled())
            continue;
        const RectTransform* rt = RectTransform::Find(button->transform());
        if (rt && ReachedByCanvasWalk(*rt) && GroupAlpha(*rt) > 0.001f)
            candidates.emplace_back(button, rt);
    }
    // With no candidate the layout is never brought up to date, which keeps a search for an absent
    // button cheap.
    if (candidates.empty())
        return out;
    Canvas::EnsureLayout();
    Vector2 size = Canvas::ScreenSize();
    Rect screen(0.0f, 0.0f, size.x, size.y);
    for (const auto& [button, rt] : candidates) {
        // These are the states CollectButtons would pass on reaching this button: everything above
        // it, then the same with its own group added.
        UiTree::State parent = UiTree::Inherited(*rt);
        AddIfShown(*button, *rt, parent, UiTree::WithGroup(parent, *rt), screen, out);
    }
    // Several of one name: the walk's draw order decides which comes first.
    if (out.size() > 1) {
        out.clear();
        for (ShownButton& shown : FindShownButtons())
            if (shown.name == name)
                out.push_back(std::move(shown));
    }
    return out;
}

Button* EventSystem::FindShownButton(std::string_view name) {
    for (const ShownButton& shown : FindShownButtons())
        if (shown.name == name)
            return shown.button;
    return nullptr;
}

bool EventSystem::IsPointerOverUi(int fingerId) const {
    auto it = m_pointers.find(fingerId);
    if (it == m_pointers.end() || !it->second.overUi)
        return false;
    // With an up in frame 100 this stays true in frames 100 and 101 and turns false in 102, so
    // code that runs a frame late still sees the touch as the interface's.
    return it->second.down || CurrentFrame() <= it->second.upFrame + 1;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* previous = m_selected.Get();
    if (previous == object)
        return;
    // The new selection is stored before the old object hears of it, so an OnDeselect that reads
    // or sets the selection already works with the new one.
    m_selected = object;
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::RoutePointer(const PointerEvent& event) {
    // Creates the record on a finger's first event. Records outlive the Up, because
    // IsPointerOverUi still needs `overUi` and `upFrame` then.
    Pointer& p = m_pointers[event.fingerId];
    switch (event.type) {
    case PointerEventType::Down:
        if (p.down) // a lost up: finish the old press first
            PointerUp(p, {PointerEventType::Up, event.fingerId, p.position});
        PointerDown(p, event);
        break;
    case PointerEventType::Move:
        if (p.down)
            PointerMove(p, event);
        break;
    case PointerEventType::Up:
        if (p.down)
            PointerUp(p, event);
        break;
    }
}

void EventSystem::PointerDown(Pointer& p, const PointerEvent& event) {
    GameObject* hit = Raycast(event.position);
    p.down = true;
    p.overUi = hit != nullptr;
    p.position = p.pressPosition = event.position;
    p.dragging = false;
    p.eligibleForClick = true;

    // Compares handlers rather than the hit itself, so pressing a child of the selected object
    // keeps the selection. This comes before OnPointerDown, which leaves a handler free to select
    // its own object during the press.
    if (FindHandler<IDeselectHandler>(hit) != m_selected.Get())
        SetSelectedGameObject(nullptr);

    PointerEventData data;
    data.fingerId = event.fingerId;
    data.position = data.pressPosition = event.position;
    data.hovered = hit;
    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    if (!pressed)
        pressed = FindHandler<IPointerClickHandler>(hit);
    data.pressed = pressed;
    p.pressed = pressed;
    // Looked up separately from the press, so the two may differ: for a button inside a draggable
    // list, the button is pressed while the list is remembered for dragging.
    p.dragHandler = FindHandler<IDragHandler>(hit);
    Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerMove(Pointer& p, const PointerEvent& event) {
    PointerEventData data;
    data.fingerId = event.fingerId;
    data.position = event.position;
    // Needs the previous position, so it must be computed before `p.position` is overwritten
    // below.
    data.delta = event.position - p.position;
    data.pressPosition = p.pressPosition;
    p.position = event.position;
    GameObject* dragTarget = p.dragHandler.Get();
    // Without a drag handler the distance moved does not matter: the press stays eligible, and a
    // click follows if the pointer is back over the pressed object at the Up.
    if (!dragTarget)
        return;
    data.pressed = p.pressed.Get();
    data.dragged = dragTarget;
    // Measured from the press point, not from the last event, so slow movement adds up. With the
    // default threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and
    // starts the drag.
    if (!p.dragging && glm::length(event.position - p.pressPosition) >= m_dragThreshold) {
        p.dragging = true;
        data.dragging = true;
        Execute<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // The drag takes the press away from another object, which gets its OnPointerUp now with
        // eligibleForClick false. When one object is both pressed and dragged, it keeps the press
        // and may still be clicked at the end.
        if (GameObject* pressed = p.pressed.Get(); pressed && pressed != dragTarget) {
            data.eligibleForClick = false;
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            p.pressed.Reset();
            data.pressed = nullptr;
            p.eligibleForClick = false;
        }
    }
    // Not an else branch: the move that starts the drag also delivers the first OnDrag, right
    // after OnBeginDrag.
    if (p.dragging) {
        data.dragging = true;
        data.eligibleForClick = p.eligibleForClick;
        Execute<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::PointerUp(Pointer& p, const PointerEvent& event) {
    GameObject* hit = Raycast(event.position);
    PointerEventData data;
    data.fingerId = event.fingerId;
    data.position = event.position;
    data.delta = event.position - p.position;
    data.pressPosition = p.pressPosition;
    data.hovered = hit;
    data.pressed = p.pressed.Get();
    data.dragged = p.dragHandler.Get();
    data.dragging = p.dragging;
    data.eligibleForClick = p.eligibleForClick;

    // The record is marked as released before any handler runs, while `data` keeps the press as it
    // was. Handlers are then called in a fixed order: up, click, end of drag.
    p.down = false;
    p.upFrame = CurrentFrame();
    p.position = event.position;
    GameObject* pressed = p.pressed.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The null test on `pressed` matters, because FindHandler also returns null when nothing is
    // hit and the two would compare equal.
    if (pressed && p.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == pressed)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (p.dragging)
        if (GameObject* dragged = p.dragHandler.Get())
            Execute<IEndDragHandler>(dragged, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // `overUi` and `upFrame` are deliberately not reset; IsPointerOverUi reads them after the
    // release.
    p.pressed.Reset();
    p.dragHandler.Reset();
    p.dragging = false;
    p.eligibleForClick = false;
}

} // namespace engine
