/*
 * Collects raw input between frames and turns it into a state that stays fixed while game code
 * reads it. Feed calls pass through an optional tap and are queued; BeginFrame ages the touches,
 * clears the key edges and applies the queue in order. Pointer events update the touch list and
 * then go to the router, and those that would hide a touch phase from the game are carried to the
 * next frame. Text takes a separate buffer, swapped in at the same point. The queries read only
 * the applied state, so an event fed during a frame shows up at the next BeginFrame.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "Unknown", "Escape", "Space", "Enter", "Backspace", "Left", "Right", "Up",  "Down", "A",  "B",  "C",
    "D",       "E",      "F",     "G",     "H",         "I",    "J",     "K",   "L",    "M",  "N",  "O",
    "P",       "Q",      "R",     "S",     "T",         "U",    "V",     "W",   "X",    "Y",  "Z",  "0",
    "1",       "2",      "3",     "4",     "5",         "6",    "7",     "8",   "9",    "F1", "F2", "F3",
    "F4",      "F5",     "F6",    "F7",    "F8",        "F9",   "F10",   "F11", "F12",
};
// The array is sized by Key::Count, so a missing name would compile and leave an empty entry at
// the end. A name missing or added before F12 shifts it off its index and stops the build here.
static_assert(kKeyNames[static_cast<size_t>(Key::F12)] == "F12" &&
                  kKeyNames[static_cast<size_t>(Key::Num0)] == "0",
              "key names must follow the Key enumeration");

struct KeyAlias {
    std::string_view name;
    Key key;
};
// Extra spellings accepted by KeyFromName; KeyName does not return them as names for these keys.
constexpr KeyAlias kKeyAliases[] = {
    {"Esc", Key::Escape}, {"Back", Key::Escape}, {"Return", Key::Enter}, {"Num0", Key::Num0},
    {"Num1", Key::Num1},  {"Num2", Key::Num2},   {"Num3", Key::Num3},    {"Num4", Key::Num4},
    {"Num5", Key::Num5},  {"Num6", Key::Num6},   {"Num7", Key::Num7},    {"Num8", Key::Num8},
    {"Num9", Key::Num9},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

constexpr size_t KeyIndex(Key key) {
    return static_cast<size_t>(key);
}

bool IsValidKey(Key key) {
    // Neither value names a real key, and Count would index one past the end of the key arrays.
    return key != Key::Unknown && key != Key::Count;
}

bool IsFinished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

Key KeyFromName(std::string_view name) {
    // Starts at 1 because entry 0 is the name of the "no match" result.
    for (size_t i = 1; i < kKeyNames.size(); ++i)
        if (EqualsIgnoreCase(kKeyNames[i], name))
            return static_cast<Key>(i);
    for (const KeyAlias& alias : kKeyAliases)
        if (EqualsIgnoreCase(alias.name, name))
            return alias.key;
    return Key::Unknown;
}

std::string_view KeyName(Key key) {
    size_t index = KeyIndex(key);
    return index < kKeyNames.size() ? kKeyNames[index] : kKeyNames[0];
}

Input::Input() = default;
Input::~Input() = default;

// ---------------------------------------------------------------- feeding

void Input::SetScreenSize(int widthPixels, int heightPixels) {
    m_screenWidth = std::max(widthPixels, 1);
    m_screenHeight = std::max(heightPixels, 1);
}

void Input::FeedPointer(PointerEventType type, int fingerId, Vector2 positionPixels) {
    if (m_tap) {
        InputFeed feed;
        feed.kind = InputFeed::Kind::Pointer;
        feed.pointerType = type;
        feed.fingerId = fingerId;
        feed.value = positionPixels;
        if (!m_tap->Tap(feed))
            return;
    }
    QueuePointer(type, fingerId, positionPixels);
}

void Input::FeedKey(Key key, bool down) {
    // Rejected ahead of the tap, so a recording does not pick up keys that could not be queued.
    if (!IsValidKey(key))
        return;
    if (m_tap) {
        InputFeed feed;
        feed.kind = InputFeed::Kind::Key;
        feed.key = key;
        feed.down = down;
        if (!m_tap->Tap(feed))
            return;
    }
    QueueKey(key, down);
}

void Input::FeedAnalogAxes(float horizontal, float vertical) {
    if (m_tap) {
        InputFeed feed;
        feed.kind = InputFeed::Kind::Axes;
        // The tap gets the raw values; clamping happens in QueueAnalogAxes, which a replay through
        // Feed also passes.
        feed.value = Vector2(horizontal, vertical);
        if (!m_tap->Tap(feed))
            return;
    }
    QueueAnalogAxes(horizontal, vertical);
}

void Input::FeedBack() {
    // Both land in the same frame, giving a down and an up edge. If Escape is already held, the
    // down changes nothing and the up releases it.
    FeedKey(Key::Escape, true);
    FeedKey(Key::Escape, false);
}

void Input::FeedText(std::string_view utf8) {
    if (m_tap) {
        InputFeed feed;
        feed.kind = InputFeed::Kind::Text;
        feed.text = std::string(utf8);
        if (!m_tap->Tap(feed))
            return;
    }
    // Text bypasses the event queue, so it has no order relative to keys, and ReleaseAll does not
    // discard it.
    m_pendingText.append(utf8);
}

void Input::Feed(const InputFeed& feed) {
    switch (feed.kind) {
    case InputFeed::Kind::Pointer:
        QueuePointer(feed.pointerType, feed.fingerId, feed.value);
        break;
    case InputFeed::Kind::Key:
        // Checked again because a feed can be filled in by hand and its key defaults to Unknown;
        // ApplyKey indexes the arrays without a check.
        if (IsValidKey(feed.key))
            QueueKey(feed.key, feed.down);
        break;
    case InputFeed::Kind::Axes:
        QueueAnalogAxes(feed.value.x, feed.value.y);
        break;
    case InputFeed::Kind::Text:
        m_pendingText.append(feed.text);
        break;
    }
}

void Input::QueuePointer(PointerEventType type, int fingerId, Vector2 positionPixels) {
    QueuedEvent event;
    event.kind = QueuedKind::Pointer;
    event.pointerType = type;
    event.fingerId = fingerId;
    event.value = positionPixels;
    m_queue.push_back(event);
}

void Input::QueueKey(Key key, bool down) {
    QueuedEvent event;
    event.kind = QueuedKind::Key;
    event.key = key;
    event.down = down;
    m_queue.push_back(event);
}

void Input::QueueAnalogAxes(float horizontal, float vertical) {
    QueuedEvent event;
    event.kind = QueuedKind::Analog;
    // NaN from a broken driver must not poison the axes.
    auto clean = [](float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; };
    // Infinity also becomes 0, while a finite 1.5 is clamped to 1.
    event.value = Vector2(clean(horizontal), clean(vertical));
    m_queue.push_back(event);
}

void Input::ReleaseAll() {
    // Queued rather than applied at once, so events fed earlier take effect before it and a key
    // pressed afterwards stays held.
    QueuedEvent event;
    event.kind = QueuedKind::ReleaseAll;
    m_queue.push_back(event);
}

// ---------------------------------------------------------------- frame

void Input::BeginFrame() {
    // Last frame's text moves into the pending buffer and is cleared there, which lets the two
    // strings reuse their storage.
    m_text.swap(m_pendingText);
    m_pendingText.clear();

    // Last frame's ended touches go; the others stand still until an event says otherwise.
    size_t out = 0;
    // Compacts both parallel arrays in place. Since out never passes i, no unread entry is
    // overwritten and the touches keep their order. The current position becomes the base for this
    // frame's deltas.
    for (size_t i = 0; i < m_touches.size(); ++i) {
        if (IsFinished(m_touches[i].phase))
            continue;
        m_touches[out] = m_touches[i];
        m_touches[out].phase = TouchPhase::Stationary;
        m_touches[out].deltaPosition = Vector2(0.0f);
        m_touchFrameStart[out] = m_touches[out].position;
        ++out;
    }
    m_touches.resize(out);
    m_touchFrameStart.resize(out);

    // Edges last one frame; the held flags carry on until an up or a release.
    m_keyDownEdge.fill(false);
    m_keyUpEdge.fill(false);

    // The loop works on a local list because it refills m_carried as it goes. Anything the router
    // feeds while being called lands in the emptied m_queue and waits for the next frame.
    std::vector<QueuedEvent> events;
    events.swap(m_carried);
    events.insert(events.end(), m_queue.begin(), m_queue.end());
    m_queue.clear();

    // Once one event of a finger waits for the next frame, its later events wait too, keeping order.
    std::vector<int> waitingFingers;
    for (const QueuedEvent& event : events) {
        switch (event.kind) {
        case QueuedKind::Pointer: {
            bool waiting = std::find(waitingFingers.begin(), waitingFingers.end(), event.fingerId) !=
                           waitingFingers.end();
            // Down, Up, Down of one finger in a single frame spreads over three: the touch begins
            // now and the rest wait; next frame the Up ends it, but the second Down waits again
            // because the ended touch is still listed; in the third frame it begins a new touch.
            if (waiting || !ApplyPointer(event)) {
                m_carried.push_back(event);
                if (!waiting)
                    waitingFingers.push_back(event.fingerId);
            }
            break;
        }
        case QueuedKind::Key:
            ApplyKey(event.key, event.down);
            break;
        case QueuedKind::Analog:
            m_analog = event.value;
            break;
        case QueuedKind::ReleaseAll:
            // Focus was lost: what the fingers did before it no longer matters.
            m_carried.clear();
            waitingFingers.clear();
            // Canceled touches stay listed for this frame, so a Down that follows for the same
            // finger is held back by ApplyPointer and begins a new touch next frame.
            ApplyReleaseAll();
            break;
        }
    }
}

int Input::FindTouch(int fingerId) const {
    for (size_t i = 0; i < m_touches.size(); ++i)
        if (m_touches[i].fingerId == fingerId)
            return static_cast<int>(i);
    return -1;
}

// A false return must come before any change to the touch, the mouse position or the router,
// because the same event is applied again next frame.
bool Input::ApplyPointer(const QueuedEvent& event) {
    const int index = FindTouch(event.fingerId);
    Touch* touch = index >= 0 ? &m_touches[static_cast<size_t>(index)] : nullptr;
    if (touch && IsFinished(touch->phase))
        return false;

    PointerEventType routedType = event.pointerType;
    switch (event.pointerType) {
    case PointerEventType::Down:
        if (!touch) {
            Touch began;
            began.fingerId = event.fingerId;
            began.position = event.value;
            began.phase = TouchPhase::Began;
            m_touches.push_back(began);
            // The delta base is the down position itself, so movement later in the same frame is
            // measured from there.
            m_touchFrameStart.push_back(event.value);
            break;
        }
        // A second down for a finger already down only moves it.
        routedType = PointerEventType::Move;
        [[fallthrough]];
    case PointerEventType::Move:
        // A move without a touch, such as a hovering mouse, changes no touch but still reaches the
        // mouse position and the router below.
        if (touch) {
            touch->position = event.value;
            // Measured from the frame's start rather than summed: x going from 10 to 14 and then
            // 13 gives 3, not 4. A touch in its first frame stays Began even when it moves, so the
            // game does not miss its start.
            touch->deltaPosition = event.value - m_touchFrameStart[static_cast<size_t>(index)];
            if (touch->phase == TouchPhase::Stationary && touch->deltaPosition != Vector2(0.0f))
                touch->phase = TouchPhase::Moved;
        }
        break;
    case PointerEventType::Up:
        if (!touch)
            return true; // up without a down: nothing to end
        // Ending it now would overwrite Began before game code had seen it, so the Up waits a
        // frame.
        if (touch->phase == TouchPhase::Began)
            return false;
        touch->position = event.value;
        touch->deltaPosition = event.value - m_touchFrameStart[static_cast<size_t>(index)];
        touch->phase = TouchPhase::Ended;
        break;
    }

    // Reached only by events that took effect, with the touch already updated. The router gets the
    // adjusted type, so a repeated Down arrives as a Move.
    if (event.fingerId == 0)
        m_mousePosition = event.value;
    if (m_router)
        m_router->RoutePointer(PointerEvent{routedType, event.fingerId, event.value});
    return true;
}

void Input::ApplyKey(Key key, bool down) {
    const size_t i = KeyIndex(key);
    // Only a change of state raises an edge, so repeated downs from a held key are ignored. A down
    // and up in one frame leave the key not held but with both edges set.
    if (down && !m_keyHeld[i]) {
        m_keyHeld[i] = true;
        m_keyDownEdge[i] = true;
    } else if (!down && m_keyHeld[i]) {
        m_keyHeld[i] = false;
        m_keyUpEdge[i] = true;
    }
}

void Input::ApplyReleaseAll() {
    for (size_t i = 0; i < kKeyCount; ++i)
        if (m_keyHeld[i])
            ApplyKey(static_cast<Key>(i), false);
    m_analog = Vector2(0.0f);
    for (Touch& touch : m_touches) {
        if (IsFinished(touch.phase))
            continue;
        // Unlike an Up, this does not wait for a touch that has just begun: Began is replaced, and
        // the game sees that touch only as Canceled.
        touch.phase = TouchPhase::Canceled;
        if (m_router)
            m_router->RoutePointer(PointerEvent{PointerEventType::Up, touch.fingerId, touch.position});
    }
}

// ---------------------------------------------------------------- queries

bool Input::GetMouseButton(int button) const {
    if (button != 0)
        return false;
    int index = FindTouch(0);
    return index >= 0 && !IsFinished(m_touches[static_cast<size_t>(index)].phase);
}

bool Input::GetMouseButtonDown(int button) const {
    if (button != 0)
        return false;
    int index = FindTouch(0);
    return index >= 0 && m_touches[static_cast<size_t>(index)].phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) const {
    if (button != 0)
        return false;
    int index = FindTouch(0);
    // Canceled counts as up as well, so a press cut short by a focus loss still reports its end.
    return index >= 0 && IsFinished(m_touches[static_cast<size_t>(index)].phase);
}

float Input::KeyAxis(Key negative, Key negativeAlt, Key positive, Key positiveAlt) const {
    float value = 0.0f;
    // Holding both keys of one side counts once, and opposite sides cancel to 0.
    if (GetKey(positive) || GetKey(positiveAlt))
        value += 1.0f;
    if (GetKey(negative) || GetKey(negativeAlt))
        value -= 1.0f;
    return value;
}

float Input::GetAxisRaw(std::string_view name) const {
    float keys = 0.0f;
    float analog = 0.0f;
    if (name == "Horizontal") {
        keys = KeyAxis(Key::Left, Key::A, Key::Right, Key::D);
        analog = m_analog.x;
    } else if (name == "Vertical") {
        keys = KeyAxis(Key::Down, Key::S, Key::Up, Key::W);
        analog = m_analog.y;
    } else {
        // Remembers each unknown name so that a query made every frame logs once; the list is
        // mutable because the query is const. Names must match exactly, including case.
        if (std::find(m_warnedAxes.begin(), m_warnedAxes.end(), name) == m_warnedAxes.end()) {
            m_warnedAxes.emplace_back(name);
            Log::Warning("Input axis '{}' is not set up", name);
        }
        return 0.0f;
    }
    // Ties go to the keys: a key at 1 beats a stick at -1. With the keys at 0, a stick at -0.4
    // comes through unchanged.
    return std::abs(keys) >= std::abs(analog) ? keys : analog;
}

float Input::GetAxis(std::string_view name) const {
    return GetAxisRaw(name);
}

bool Input::GetKey(Key key) const {
    // The validity test must come first, since it keeps Key::Count from indexing past the array.
    return IsValidKey(key) && m_keyHeld[KeyIndex(key)];
}

bool Input::GetKeyDown(Key key) const {
    return IsValidKey(key) && m_keyDownEdge[KeyIndex(key)];
}

bool Input::GetKeyUp(Key key) const {
    return IsValidKey(key) && m_keyUpEdge[KeyIndex(key)];
}

bool Input::anyKeyDown() const {
    // Of the touches, only finger 0 counts; a second finger going down does not make this true.
    return std::find(m_keyDownEdge.begin(), m_keyDownEdge.end(), true) != m_keyDownEdge.end() ||
           GetMouseButtonDown(0);
}

} // namespace engine
