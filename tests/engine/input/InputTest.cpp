/*
 * Feeds scripted pointer, key, stick and text events into an Input and checks what a game would
 * read in each frame. Feeding only queues: BeginFrame applies the events, so each test feeds
 * first, calls BeginFrame and then reads. Touches and keys treat a press and release within one
 * frame differently, since a touch spreads them over two frames and a key reports both edges at
 * once. The table tests replay a list of frames on a single Input, because each result depends on
 * the frames before it.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One queued platform event of a test script.
struct Op {
    // Release stands for ReleaseAll and ignores the other fields. Their defaults let a bare
    // {Op::Down} mean finger 0 at the origin.
    enum Kind { Down, Move, Up, Release } kind;
    int finger = 0;
    float x = 0.0f;
    float y = 0.0f;
};

void Feed(Input& input, const Op& op) {
    switch (op.kind) {
    case Op::Down:
        input.FeedPointer(PointerEventType::Down, op.finger, {op.x, op.y});
        break;
    case Op::Move:
        input.FeedPointer(PointerEventType::Move, op.finger, {op.x, op.y});
        break;
    case Op::Up:
        input.FeedPointer(PointerEventType::Up, op.finger, {op.x, op.y});
        break;
    case Op::Release:
        input.ReleaseAll();
        break;
    }
}

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    // Reached only by a value outside the enumerators, which then shows up as a mismatch in the
    // compared text.
    return "?";
}

// "id:Phase" for each touch of the frame, in list order, joined by spaces; "-" when there is none.
std::string DescribeTouches(const Input& input) {
    if (input.touchCount() == 0)
        return "-";
    std::string out;
    for (int i = 0; i < input.touchCount(); ++i) {
        // Puts the space before every entry but the first, so the text has no trailing space to
        // upset the comparison.
        if (!out.empty())
            out += ' ';
        out += std::to_string(input.GetTouch(i).fingerId) + ":" + PhaseName(input.GetTouch(i).phase);
    }
    return out;
}

// Both lists need one entry per frame. An empty inner list is a frame without events, which is how
// a case lets a touch go stationary or disappear.
struct PhaseCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores
    // and must be unique in its suite.
    const char* name;
    std::vector<std::vector<Op>> frames; // events queued before each frame
    std::vector<std::string> expected;   // touches seen in each frame
};

// Readable test names in CTest.
void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchPhaseTest : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(TouchPhaseTest, PhasesFrameByFrame) {
    const PhaseCase& c = GetParam();
    // A fatal check, because the loop indexes both lists with the same counter and a shorter
    // expected list would be read past its end.
    ASSERT_EQ(c.frames.size(), c.expected.size());
    Input input;
    for (size_t frame = 0; frame < c.frames.size(); ++frame) {
        for (const Op& op : c.frames[frame])
            Feed(input, op);
        input.BeginFrame();
        EXPECT_EQ(DescribeTouches(input), c.expected[frame]) << "frame " << frame;
    }
}

// A touch shows one phase per frame, so an event that would need a second phase waits. Down, Up,
// Down, Up in a single frame therefore reads Began, Ended, Began, Ended over four frames. Waiting
// is per finger: finger 2 can begin while the Up of finger 1 is held back. A Move to the same
// position counts as Stationary, and ReleaseAll drops what is waiting, so a touch that was never
// shown as Began may appear once as Canceled.
INSTANTIATE_TEST_SUITE_P(
    Input, TouchPhaseTest,
    ::testing::Values(
        PhaseCase{"HoldThenRelease",
                  {{{Op::Down}}, {}, {{Op::Up}}, {}},
                  {"0:Began", "0:Stationary", "0:Ended", "-"}},
        PhaseCase{
            "TapWithinOneFrameEndsNextFrame", {{{Op::Down}, {Op::Up}}, {}, {}}, {"0:Began", "0:Ended", "-"}},
        PhaseCase{"MoveThenStill",
                  {{{Op::Down}}, {{Op::Move, 0, 5, 0}}, {}, {{Op::Move, 0, 5, 0}}},
                  {"0:Began", "0:Moved", "0:Stationary", "0:Stationary"}},
        PhaseCase{"MoveInTheFrameItBeganStaysBegan",
                  {{{Op::Down}, {Op::Move, 0, 3, 3}}, {}},
                  {"0:Began", "0:Stationary"}},
        PhaseCase{"UpAndDownAgainInOneFrame",
                  {{{Op::Down}}, {{Op::Up}, {Op::Down}}, {}},
                  {"0:Began", "0:Ended", "0:Began"}},
        PhaseCase{"TwoTapsInOneFrameTakeFourFrames",
                  {{{Op::Down}, {Op::Up}, {Op::Down}, {Op::Up}}, {}, {}, {}, {}},
                  {"0:Began", "0:Ended", "0:Began", "0:Ended", "-"}},
        PhaseCase{"ReleaseAllCancels", {{{Op::Down}}, {{Op::Release}}, {}}, {"0:Began", "0:Canceled", "-"}},
        PhaseCase{
            "ReleaseAllDropsWaitingEvents", {{{Op::Down}, {Op::Up}, {Op::Release}}, {}}, {"0:Canceled", "-"}},
        PhaseCase{"UpWithoutDownIsIgnored", {{{Op::Up}}, {}}, {"-", "-"}},
        PhaseCase{"FingersAreIndependent",
                  {{{Op::Down, 1}, {Op::Up, 1}, {Op::Down, 2}}, {{Op::Up, 2}}, {}},
                  {"1:Began 2:Began", "1:Ended 2:Ended", "-"}},
        PhaseCase{"ListedInOrderOfBeginning",
                  {{{Op::Down, 3}}, {{Op::Down, 1}}, {{Op::Up, 3}}, {}},
                  {"3:Began", "3:Stationary 1:Began", "3:Ended 1:Stationary", "1:Stationary"}}),
    [](const ::testing::TestParamInfo<PhaseCase>& param) { return std::string(param.param.name); });

// Moves within a frame add up: from (10, 10) through (12, 10) to (15, 14) the delta is (5, 4), not
// the last hop of (3, 4).
TEST(InputTouch, DeltaIsTheMoveSinceTheLastFrame) {
    Input input;
    input.FeedPointer(PointerEventType::Down, 0, {10, 10});
    input.BeginFrame();
    input.FeedPointer(PointerEventType::Move, 0, {12, 10});
    input.FeedPointer(PointerEventType::Move, 0, {15, 14});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).position, Vector2(15, 14));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(5, 4));
    // The Up event carries a position of its own, so the ending touch still moves by 16 - 15 = 1.
    input.FeedPointer(PointerEventType::Up, 0, {16, 14});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(1, 0));
    // An ended touch is listed for exactly one frame and is gone in the next.
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

// ---------------------------------------------------------------- mouse

TEST(InputMouse, FingerZeroIsMouseButtonZero) {
    Input input;
    struct Expect {
        bool held, down, up;
    };
    // Captures the Input by reference, so each call reads the state left by the latest BeginFrame.
    // The frame number only labels failures.
    auto check = [&](Expect e, int frame) {
        EXPECT_EQ(input.GetMouseButton(0), e.held) << "frame " << frame;
        EXPECT_EQ(input.GetMouseButtonDown(0), e.down) << "frame " << frame;
        EXPECT_EQ(input.GetMouseButtonUp(0), e.up) << "frame " << frame;
        // Finger 0 must never leak into the second button, whatever its own state is.
        EXPECT_FALSE(input.GetMouseButton(1) || input.GetMouseButtonDown(1) || input.GetMouseButtonUp(1));
    };
    // A Move with no Down before it shifts the mouse position but presses nothing.
    input.FeedPointer(PointerEventType::Move, 0, {7, 8}); // hover
    input.BeginFrame();
    check({false, false, false}, 0);
    EXPECT_EQ(input.mousePosition(), Vector2(7, 8));
    input.FeedPointer(PointerEventType::Down, 0, {9, 9});
    input.BeginFrame();
    check({true, true, false}, 1);
    EXPECT_TRUE(input.anyKeyDown());
    // With no new events the button stays held, while the down edge lasts one frame only.
    input.BeginFrame();
    check({true, false, false}, 2);
    // The release position counts as well, and the mouse stays there once the finger is gone.
    input.FeedPointer(PointerEventType::Up, 0, {20, 30});
    input.BeginFrame();
    check({false, false, true}, 3);
    EXPECT_EQ(input.mousePosition(), Vector2(20, 30));
    input.BeginFrame();
    check({false, false, false}, 4);
    EXPECT_EQ(input.mousePosition(), Vector2(20, 30));
}

TEST(InputMouse, OtherFingersDoNotMoveTheMouse) {
    Input input;
    // A finger other than 0 leaves both the button and the position alone, so the mouse still
    // reads its starting value of (0, 0).
    input.FeedPointer(PointerEventType::Down, 4, {50, 60});
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), Vector2(0, 0));
}

// ---------------------------------------------------------------- keys

struct KeyOp {
    Key key;
    bool down;
};
// The first flag is the state after all events of the frame; the other two are edges that may both
// be set in the same frame.
struct KeyState {
    bool held, down, up;
};
struct KeyCase {
    const char* name;
    std::vector<std::vector<KeyOp>> frames;
    std::vector<KeyState> expected; // state of Key::W in each frame
    // The release comes after the last frame's own events and before its BeginFrame, so it acts on
    // keys held over from earlier frames.
    bool releaseAllBeforeLastFrame = false;
};

// Readable test names in CTest.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyEdgeTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyEdgeTest, EdgesFrameByFrame) {
    const KeyCase& c = GetParam();
    // Guards the indexing below, as both lists are walked with one counter.
    ASSERT_EQ(c.frames.size(), c.expected.size());
    Input input;
    for (size_t frame = 0; frame < c.frames.size(); ++frame) {
        for (const KeyOp& op : c.frames[frame])
            input.FeedKey(op.key, op.down);
        // Adding 1 to the index avoids subtracting from an unsigned size.
        if (c.releaseAllBeforeLastFrame && frame + 1 == c.frames.size())
            input.ReleaseAll();
        input.BeginFrame();
        const KeyState& e = c.expected[frame];
        EXPECT_EQ(input.GetKey(Key::W), e.held) << "frame " << frame;
        EXPECT_EQ(input.GetKeyDown(Key::W), e.down) << "frame " << frame;
        EXPECT_EQ(input.GetKeyUp(Key::W), e.up) << "frame " << frame;
    }
}

// Unlike touches, key events do not wait for a later frame. Down then Up gives both edges with the
// key no longer held, and Up then Down on a held key gives both edges with it held again. A
// repeated Down while held and an Up without a Down change nothing, so they give no edge.
INSTANTIATE_TEST_SUITE_P(
    Input, KeyEdgeTest,
    ::testing::Values(
        KeyCase{"PressHoldRelease",
                {{{Key::W, true}}, {}, {{Key::W, false}}, {}},
                {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        KeyCase{"DownAndUpInOneFrameGiveBothEdges",
                {{{Key::W, true}, {Key::W, false}}, {}},
                {{false, true, true}, {false, false, false}}},
        KeyCase{"UpAndDownAgainInOneFrame",
                {{{Key::W, true}}, {{Key::W, false}, {Key::W, true}}},
                {{true, true, false}, {true, true, true}}},
        KeyCase{"RepeatWhileHeldGivesNoEdge",
                {{{Key::W, true}}, {{Key::W, true}}},
                {{true, true, false}, {true, false, false}}},
        KeyCase{"UpWithoutDownGivesNoEdge", {{{Key::W, false}}}, {{false, false, false}}},
        KeyCase{"OtherKeysDoNotLeak", {{{Key::S, true}}}, {{false, false, false}}},
        KeyCase{"ReleaseAllGivesTheUpEdge",
                {{{Key::W, true}}, {}},
                {{true, true, false}, {false, false, true}},
                true}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

TEST(InputKeys, BackIsAnEscapePressAndRelease) {
    Input input;
    // One call makes a full press and release, so both edges appear in the same frame and the key
    // never reads as held.
    input.FeedBack();
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::Escape));
    EXPECT_TRUE(input.anyKeyDown());
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    EXPECT_FALSE(input.anyKeyDown());
}

TEST(InputKeys, InvalidKeysAreIgnored) {
    Input input;
    input.FeedKey(Key::Unknown, true);
    // Count lies one past the last real key, so using it as an index without a range check would
    // overrun a table of that size. Reading these keys must also be harmless and return false.
    input.FeedKey(Key::Count, true);
    input.BeginFrame();
    EXPECT_FALSE(input.anyKeyDown());
    EXPECT_FALSE(input.GetKey(Key::Unknown));
    EXPECT_FALSE(input.GetKey(Key::Count));
}

TEST(InputKeys, NamesRoundTrip) {
    // Starts at 1, which leaves the enumerator with value 0 out of the round trip, and stops
    // before Count.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        Key key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    struct NameCase {
        const char* name;
        Key key;
    };
    // Several names may lead to one key: letter case is ignored, "3" and "Num3" agree, and
    // "Return" means Enter. Empty or unmatched text gives Unknown, and "WW" shows that a name must
    // match as a whole and not by its first letter.
    for (const NameCase& c :
         {NameCase{"Escape", Key::Escape}, NameCase{"escape", Key::Escape}, NameCase{"W", Key::W},
          NameCase{"w", Key::W}, NameCase{"3", Key::Num3}, NameCase{"Num3", Key::Num3},
          NameCase{"F12", Key::F12}, NameCase{"Return", Key::Enter}, NameCase{"Space", Key::Space},
          NameCase{"", Key::Unknown}, NameCase{"F13", Key::Unknown}, NameCase{"Unknown", Key::Unknown},
          NameCase{"WW", Key::Unknown}})
        EXPECT_EQ(KeyFromName(c.name), c.key) << '"' << c.name << '"';
    EXPECT_EQ(KeyName(Key::Count), "Unknown");
}

// ---------------------------------------------------------------- axes

struct AxisCase {
    const char* name;
    std::vector<Key> held;
    // Stick input as fed, x for horizontal and y for vertical. It may lie outside -1 to 1 or be
    // NaN, while the expected values below are always in range.
    Vector2 analog;
    float horizontal;
    float vertical;
};

// Readable test names in CTest.
void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << c.name;
}

class AxisTest : public ::testing::TestWithParam<AxisCase> {};

// GetAxis must equal GetAxisRaw after a single frame, so any smoothing over time added to GetAxis
// would break this test.
TEST_P(AxisTest, KeysAndStickCombine) {
    const AxisCase& c = GetParam();
    Input input;
    for (Key key : c.held)
        input.FeedKey(key, true);
    input.FeedAnalogAxes(c.analog.x, c.analog.y);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), c.vertical);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), c.vertical);
}

// Keys count as -1, 0 or 1 per axis, and the input of larger magnitude wins instead of being
// added. Holding A with the stick at 0.5 gives -1, not -0.5, while the vertical axis has no key
// and keeps the stick's 0.3. Right and D together still give 1, opposite keys give 0, and a NaN on
// one axis leaves the other as it was.
INSTANTIATE_TEST_SUITE_P(
    Input, AxisTest,
    ::testing::Values(
        AxisCase{"Nothing", {}, {0, 0}, 0, 0}, AxisCase{"Arrows", {Key::Left, Key::Up}, {0, 0}, -1, 1},
        AxisCase{"Wasd", {Key::D, Key::S}, {0, 0}, 1, -1},
        AxisCase{"OppositeKeysCancel", {Key::Left, Key::Right, Key::W}, {0, 0}, 0, 1},
        AxisCase{"ArrowAndLetterDoNotAddUp", {Key::Right, Key::D}, {0, 0}, 1, 0},
        AxisCase{"Stick", {}, {0.25f, -0.5f}, 0.25f, -0.5f},
        AxisCase{"StickIsClamped", {}, {3.0f, -7.0f}, 1, -1},
        AxisCase{"LargerMagnitudeWins", {Key::A}, {0.5f, 0.3f}, -1, 0.3f},
        AxisCase{"NotANumberReadsZero", {}, {std::numeric_limits<float>::quiet_NaN(), 0.5f}, 0, 0.5f}),
    [](const ::testing::TestParamInfo<AxisCase>& param) { return std::string(param.param.name); });

TEST(InputAxes, ReleaseAllZeroesTheStickAndKeys) {
    Input input;
    input.FeedKey(Key::Left, true);
    input.FeedAnalogAxes(0.0f, 0.8f);
    // Lets the key and the stick take effect first, so that the release has live state to clear
    // and not just queued events.
    input.BeginFrame();
    input.ReleaseAll();
    input.BeginFrame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
}

TEST(InputAxes, UnknownAxisReadsZero) {
    Input input;
    // Holding Right would make the real horizontal axis read 1, so the zeroes below prove that the
    // names were not matched. The lower-case name shows that axis names, unlike key names, are
    // case-sensitive.
    input.FeedKey(Key::Right, true);
    input.BeginFrame();
    EXPECT_EQ(input.GetAxis("Jump"), 0.0f);
    EXPECT_EQ(input.GetAxisRaw("horizontal"), 0.0f);
}

// ---------------------------------------------------------------- text

TEST(InputText, TextBelongsToOneFrame) {
    Input input;
    input.FeedText("ab");
    // These two bytes form one UTF-8 character. Texts fed before the same BeginFrame are joined in
    // order and stay hidden until it runs.
    input.FeedText("\xc3\xa9");
    EXPECT_EQ(input.textThisFrame(), "");
    input.BeginFrame();
    EXPECT_EQ(input.textThisFrame(), "ab\xc3\xa9");
    input.BeginFrame();
    EXPECT_EQ(input.textThisFrame(), "");
}

// ---------------------------------------------------------------- routing

class RecordingRouter : public PointerRouter {
public:
    std::vector<std::string> seen;
    // The finger of the latest Down, or -1 for none. There is a single slot, so a second finger
    // going down replaces the first.
    int pressedFinger = -1;
    void RoutePointer(const PointerEvent& event) override {
        const char* type = event.type == PointerEventType::Down   ? "down"
                           : event.type == PointerEventType::Move ? "move"
                                                                  : "up";
        // Builds entries such as "down0@1": type, finger and the x position cut to a whole number,
        // which lets one list comparison check order and content together.
        seen.push_back(std::string(type) + std::to_string(event.fingerId) + "@" +
                       std::to_string(static_cast<int>(event.position.x)));
        if (event.type == PointerEventType::Down)
            pressedFinger = event.fingerId;
        else if (event.type == PointerEventType::Up && event.fingerId == pressedFinger)
            pressedFinger = -1;
    }
    bool IsPointerOverUi(int fingerId) const override { return fingerId == pressedFinger; }
};

TEST(InputRouting, RouterSeesEventsInOrderWhenTheyTakeEffect) {
    Input input;
    RecordingRouter router;
    input.SetPointerRouter(&router);
    input.FeedPointer(PointerEventType::Down, 0, {1, 0});
    input.FeedPointer(PointerEventType::Move, 0, {2, 0});
    input.FeedPointer(PointerEventType::Down, 1, {3, 0});
    input.FeedPointer(PointerEventType::Up, 0, {4, 0}); // waits: finger 0 began this frame
    input.FeedPointer(PointerEventType::Move, 1, {5, 0});
    EXPECT_TRUE(router.seen.empty()) << "routing happens in BeginFrame";
    input.BeginFrame();
    // The waiting Up of finger 0 holds back only that finger, so the later Move of finger 1 passes
    // it. The Up arrives alone in the next frame.
    EXPECT_EQ(router.seen, (std::vector<std::string>{"down0@1", "move0@2", "down1@3", "move1@5"}));
    EXPECT_TRUE(input.IsPointerOverUi(1));
    router.seen.clear();
    input.BeginFrame();
    EXPECT_EQ(router.seen, (std::vector<std::string>{"up0@4"}));
    router.seen.clear();
    input.ReleaseAll();
    input.BeginFrame();
    // ReleaseAll reaches the router as an Up at the finger's last position, x = 5, so a pressed
    // element is let go. Finger 0 has already ended and gets no second Up.
    EXPECT_EQ(router.seen, (std::vector<std::string>{"up1@5"}));
    EXPECT_FALSE(input.IsPointerOverUi(1));
    // Without a router the query must still work and answer false.
    input.SetPointerRouter(nullptr);
    EXPECT_FALSE(input.IsPointerOverUi(1));
}

} // namespace
