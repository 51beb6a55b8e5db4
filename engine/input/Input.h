// Platform-neutral input. The platform layer (window or automation) queues raw events with the Feed*
// calls at any time; BeginFrame, at the start of each frame, turns them into this frame's state, which
// game code reads through the queries below for the whole frame. Positions are window pixels.
//
// - Touches: each finger has an id, a position in window pixels (origin bottom-left, y up, as touch
//   positions conventionally are) and a phase. A finger that goes down and up within one frame is seen
//   as Began in that frame and Ended in the next; an Ended or Canceled touch is gone the frame after.
//   Events a finger receives after such an early end wait for the next frame, in order.
//   deltaPosition is the move since the previous frame. Touches are listed in the order they began.
// - The mouse acts as one finger (id 0) for GetTouch / touchCount, and also answers GetMouseButton*
//   for button 0 (held while finger 0 is down, down / up in the frames it began / ended);
//   mousePosition is the last position finger 0 was fed, pressed or not. Other buttons read false.
// - Axes "Horizontal" and "Vertical" in [-1, 1]: from keys (arrows, WASD, -1 / 0 / 1) and the gamepad
//   stick (clamped); the source with the larger magnitude wins. GetAxis applies no smoothing, so it
//   equals GetAxisRaw. An unknown axis name logs a warning once and reads 0.
// - Keys: held state and down / up edges for this frame. A down and an up queued in the same frame give
//   both edges in that frame. The back key (Escape, phone back, gamepad B) reads as Key::Escape.
//   anyKeyDown includes mouse button 0.
// - Pointer routing: a PointerRouter (the UI event system) sees every pointer event first, in order,
//   during BeginFrame (before any game code of the frame runs), each when it takes effect on the
//   touches; IsPointerOverUi tells game input whether a finger went down on an interface element.
//   ReleaseAll routes an Up for every finger it cancels.
// - Feed tap: an InputFeedTap, while one is set, sees every Feed* call (pointer, key, analog axes,
//   text; FeedBack as its two key feeds) before it is queued and may drop it. Feed(InputFeed) queues
//   one feed as its Feed* call would, without the tap. Recorded runs capture the platform's events
//   this way and replays put them back.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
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

// clang-format off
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
// clang-format on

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

// One call of the feeding side, as a value.
struct InputFeed {
    enum class Kind : uint8_t { Pointer, Key, Axes, Text };
    Kind kind = Kind::Pointer;
    PointerEventType pointerType = PointerEventType::Down;
    int fingerId = 0;
    Vector2 value{0.0f}; // pointer position (pixels), or the analog axes
    Key key = Key::Unknown;
    bool down = false;
    std::string text;
};

class InputFeedTap {
public:
    virtual ~InputFeedTap() = default;
    // Sees a feed before it is queued; false drops it.
    virtual bool Tap(const InputFeed& feed) = 0;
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
    // Queues `feed` as its Feed* call would, without passing it to the tap.
    void Feed(const InputFeed& feed);
    // Null: no tap. The tap must outlive its time here.
    void SetFeedTap(InputFeedTap* tap) { m_tap = tap; }
    InputFeedTap* feedTap() const { return m_tap; }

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
    enum class QueuedKind : uint8_t { Pointer, Key, Analog, ReleaseAll };
    struct QueuedEvent {
        QueuedKind kind = QueuedKind::Pointer;
        PointerEventType pointerType = PointerEventType::Down;
        int fingerId = 0;
        Vector2 value{0.0f}; // pointer position, or analog axes
        Key key = Key::Unknown;
        bool down = false;
    };
    static constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

    void QueuePointer(PointerEventType type, int fingerId, Vector2 positionPixels);
    void QueueKey(Key key, bool down);
    void QueueAnalogAxes(float horizontal, float vertical);

    // False when the event has to wait for the next frame (the finger already ended in this one).
    bool ApplyPointer(const QueuedEvent& event);
    void ApplyKey(Key key, bool down);
    void ApplyReleaseAll();
    int FindTouch(int fingerId) const;
    float KeyAxis(Key negative, Key negativeAlt, Key positive, Key positiveAlt) const;

    int m_screenWidth = 540;
    int m_screenHeight = 960;
    std::vector<Touch> m_touches;
    // Position of each touch at the start of this frame (parallel to m_touches), for deltaPosition.
    std::vector<Vector2> m_touchFrameStart;
    Vector2 m_mousePosition{0.0f};
    PointerRouter* m_router = nullptr;
    InputFeedTap* m_tap = nullptr;
    std::string m_text;
    std::string m_pendingText;
    std::vector<QueuedEvent> m_queue;
    // Events held back from the last BeginFrame; they go before anything queued since.
    std::vector<QueuedEvent> m_carried;
    std::array<bool, kKeyCount> m_keyHeld{};
    std::array<bool, kKeyCount> m_keyDownEdge{};
    std::array<bool, kKeyCount> m_keyUpEdge{};
    Vector2 m_analog{0.0f};
    mutable std::vector<std::string> m_warnedAxes;
};

} // namespace engine
