// Platform-neutral input. The platform layer (window or automation) queues raw events with the Feed*
// calls at any time; BeginFrame, at the start of each frame, turns them into this frame's state, which
// game code reads through the queries below for the whole frame.
//
// - Touches: each finger has an id, a position in window pixels (origin bottom-left, y up, as touch
//   positions conventionally are) and a phase. A finger that goes down and up within one frame is seen
//   as Began in that frame and Ended in the next.
// - The mouse acts as one finger (id 0) for GetTouch / touchCount, and also answers GetMouseButton*.
// - Axes "Horizontal" and "Vertical" in [-1, 1]: from keys (arrows, WASD) and the gamepad stick.
// - Keys: held state and down / up edges for this frame. The back key (Escape, phone back, gamepad B)
//   reads as Key::Escape.
// - Pointer routing: a PointerRouter (the UI event system) sees every pointer event first, in order;
//   IsPointerOverUi tells game input whether a finger went down on an interface element.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class Key {
    Unknown,
    Escape,
    Space,
    Enter,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// Key by its name as the automation protocol spells it ("Escape", "W", "Space", "Left", "F12", "3").
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class PointerEventType { Down, Move, Up };

struct PointerEvent {
    PointerEventType type;
    int fingerId;
    Vector2 position; // window pixels, origin bottom-left
};

class PointerRouter {
public:
    virtual ~PointerRouter() = default;
    virtual void RoutePointer(const PointerEvent& event) = 0;
    // True while `fingerId` is pressed on an element that blocks raycasts.
    virtual bool IsPointerOverUi(int fingerId) const = 0;
};

class Input {
public:
    Input();
    ~Input();

    // --- feeding (platform side) ---
    void SetScreenSize(int widthPixels, int heightPixels);
    void FeedPointer(PointerEventType type, int fingerId, Vector2 positionPixels);
    void FeedKey(Key key, bool down);
    // Raw axis contribution of an analog source (gamepad stick), combined with the keys.
    void FeedAnalogAxes(float horizontal, float vertical);
    void FeedBack(); // phone back / gamepad B: an Escape press and release
    void FeedText(std::string_view utf8);
    // Drops held keys and fingers (focus lost).
    void ReleaseAll();

    // Turns the queued events into this frame's state. Called by the runtime.
    void BeginFrame();

    // --- queries (game side) ---
    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    const Touch& GetTouch(int index) const { return m_touches.at(static_cast<size_t>(index)); }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return m_mousePosition; }
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    bool anyKeyDown() const;
    // UTF-8 text typed this frame (for text input fields).
    const std::string& textThisFrame() const { return m_text; }

    void SetPointerRouter(PointerRouter* router) { m_router = router; }
    PointerRouter* pointerRouter() const { return m_router; }
    bool IsPointerOverUi(int fingerId = 0) const { return m_router && m_router->IsPointerOverUi(fingerId); }

private:
    // Implementation-defined state; see Input.cpp.
    struct Pending;
    int m_screenWidth = 540;
    int m_screenHeight = 960;
    std::vector<Touch> m_touches;
    Vector2 m_mousePosition{0.0f};
    PointerRouter* m_router = nullptr;
    std::string m_text;
};

} // namespace engine
