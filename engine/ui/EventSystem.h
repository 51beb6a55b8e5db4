// Routes pointer input to interface elements. It implements the Input's PointerRouter: while enabled it
// installs itself on the runtime's Input (Input::SetPointerRouter) and sees every pointer event first, in
// order, during the frame's input step.
//
// Down: the topmost raycast target under the pointer is found (canvas order, then draw order; inactive
// objects, graphics with raycastTarget off, subtrees of CanvasGroups that do not block raycasts, and
// points outside a RectMask are skipped). OnPointerDown goes to the first object up from it with a live
// IPointerDownHandler; that object (or, if none, the first click handler up from the hit) takes the
// press. A selection held elsewhere is dropped (IDeselectHandler).
// Move: once the pointer has moved dragThreshold pixels from where it went down, the first drag handler
// up from the hit gets OnBeginDrag, then OnDrag on each move; if that is not the pressed object, the
// press is released (OnPointerUp) and no click follows.
// Up: the pressed object gets OnPointerUp; it also gets OnPointerClick if the first click handler up
// from the object now under the pointer is the pressed object itself. A drag ends with OnEndDrag.
// Every live component of the chosen object that implements the interface is called.
//
// IsPointerOverUi(finger) is true from a down that hit a raycast target until the frame after that
// finger's up, so game input that sees the touch begin or end in that window leaves it to the interface.
//
// Positions are screen pixels, origin bottom-left (the Input's convention). Hit-testing, Raycast and
// FindShownButtons need no GL context.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Input.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Button;

class EventSystem final : public Component, public PointerRouter {
public:
    struct ShownButton {
        Button* button = nullptr;
        std::string name;       // the button object's name
        bool clickable = false; // interactable and the topmost click target at its centre
        std::string text;       // LabelText
        Vector2 screenCenter{0.0f};
    };

    // The most recently enabled event system, or null.
    static EventSystem* current();
    // An active root object named "EventSystem" with an event system on it.
    static EventSystem* Create();

    void RoutePointer(const PointerEvent& event) override;
    bool IsPointerOverUi(int fingerId) const override;

    float dragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }
    GameObject* selectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // The topmost raycast target under a screen point, or null.
    static GameObject* Raycast(const Vector2& screen);
    // Buttons shown now (active, enabled, not faded out, on screen and not masked away), in draw order.
    static std::vector<ShownButton> FindShownButtons();
    // The shown button whose object is named `name`, or null.
    static Button* FindShownButton(std::string_view name);
    // The entries of FindShownButtons for buttons named `name`, in the same order, found through
    // ButtonIndex: no canvas walk unless an enabled button has that name.
    static std::vector<ShownButton> FindShownButtonsNamed(std::string_view name);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        bool down = false;
        bool overUi = false;
        uint64_t upFrame = 0;
        Vector2 position{0.0f};
        Vector2 pressPosition{0.0f};
        Handle<GameObject> pressed;
        Handle<GameObject> dragHandler;
        bool dragging = false;
        bool eligibleForClick = false;
    };

    void PointerDown(Pointer& p, const PointerEvent& event);
    void PointerMove(Pointer& p, const PointerEvent& event);
    void PointerUp(Pointer& p, const PointerEvent& event);

    float m_dragThreshold = 10.0f;
    Handle<GameObject> m_selected;
    std::unordered_map<int, Pointer> m_pointers;
};

} // namespace engine
