// What a pointer handler is told about the pointer: which finger, where (screen pixels, origin
// bottom-left), how far it moved since the last event, where it went down, and the objects involved.
// Object pointers are valid during the callback only.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    // The topmost raycast target under the pointer now (null over nothing).
    GameObject* hovered = nullptr;
    // The object that took the press, and the one being dragged.
    GameObject* pressed = nullptr;
    GameObject* dragged = nullptr;
    bool dragging = false;
    // Still a click candidate: false once a drag took the pointer away from the pressed object.
    bool eligibleForClick = true;
};

} // namespace engine
