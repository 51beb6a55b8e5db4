/*
 * Tests the automation server, which takes one JSON command per line and answers each with one
 * line of JSON. The fixture joins a runtime, a clock of its own and a TestHost to the server. Most
 * tests pass single lines through Send, while the last ones give whole streams to Run. Time passes
 * only when a command makes the host run frames, so touches and keys show in Input after a
 * following frames command. However a session in Run ends, the host's Quit is called once.
 */
#include "engine/automation/AutomationServer.h"

#include "engine/automation/AutomationHost.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/WallClock.h"

#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using Json = AutomationServer::Json;

namespace {

// The expected numbers below rest on this step: 30 frames are half a second, 3600 are a minute.
constexpr float kFrameTime = 1.0f / 60.0f;

// Runs frames on the test's runtime the way the application loop does, clock included.
class TestHost : public AutomationHost {
public:
    TestHost(Runtime& runtime, WallClock& clock) : m_runtime(runtime), m_clock(clock) {}

    bool RunFrame() override {
        // The limit is checked before anything moves, so a limit of 4 gives four whole frames and
        // the fifth call returns false. That false is how the server learns that the host has
        // stopped.
        if (framesBeforeStop >= 0 && framesRun >= framesBeforeStop)
            return false;
        // The clock moves first, so code that runs in the frame already sees the frame's new time.
        m_clock.Tick(kFrameTime);
        m_runtime.Frame(kFrameTime);
        ++framesRun;
        return true;
    }
    void Quit() override { ++quitCalls; }
    // Fails each time, so that the error text can be followed into the answer: the screenshot
    // command must report "screenshot: nothing to capture".
    bool Screenshot(const std::string&, std::string& error) override {
        error = "nothing to capture";
        return false;
    }

    int framesRun = 0;
    int framesBeforeStop = -1; // -1: never stops
    int quitCalls = 0;

private:
    // Both are held by reference, so the runtime and the clock must outlive the host.
    Runtime& m_runtime;
    WallClock& m_clock;
};

class AutomationServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Recorded haptics outlive a single test. Emptying them here keeps earlier ones out of the
        // exact comparison in the events test.
        Haptics::DrainRecorded();
        // A fixed size gives the touch test whole pixel numbers, such as 0.25 * 540 = 135.
        runtime.input().SetScreenSize(540, 960);
    }

    // Sends one line and returns the parsed answer. A line without an answer, such as a blank one,
    // fails the test and gives a null Json, so the caller goes on without reading an empty
    // optional. An answer that is not valid JSON makes parse throw, which fails the test too.
    Json Send(const std::string& line) {
        std::optional<std::string> answer = server.HandleLine(line);
        EXPECT_TRUE(answer.has_value()) << line;
        if (!answer)
            return Json();
        EXPECT_EQ(answer->find('\n'), std::string::npos) << "an answer is one line";
        return Json::parse(*answer);
    }

    // The order of these members matters. The host refers to the runtime and the clock, and the
    // server is built from all three, so they must be constructed first and destroyed last.
    Runtime runtime;
    WallClock clock;
    TestHost host{runtime, clock};
    AutomationServer server{runtime, host, clock};
};

// ---------------------------------------------------------------- malformed lines

struct BadLine {
    const char* line;
    const char* error; // expected part of the error message
};

// Readable test names in CTest.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.line;
}

class MalformedLineTest : public AutomationServerTest, public ::testing::WithParamInterface<BadLine> {};

// A refused line must leave no trace: no frame run, no touch queued, the session still open. The
// last check then sends a good command, whose answer of frame 1 also shows that the bad line had
// not moved the count.
TEST_P(MalformedLineTest, AnswersAnErrorAndGoesOn) {
    const BadLine& c = GetParam();
    Json answer = Send(c.line);
    ASSERT_TRUE(answer.is_object());
    // This needs a Json type that keeps the order of insertion. One that sorts its keys would put
    // "error" before "ok".
    EXPECT_EQ(answer.begin().key(), "ok") << "ok comes first";
    EXPECT_EQ(answer["ok"], false);
    ASSERT_TRUE(answer["error"].is_string());
    EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << answer["error"];
    EXPECT_EQ(host.framesRun, 0);
    EXPECT_EQ(runtime.input().touchCount(), 0);
    EXPECT_FALSE(server.finished());
    EXPECT_EQ(Send(R"({"cmd":"frames","n":1})")["frame"], 1);
}

// The expected text only has to occur somewhere in the message. 1e400 and 1e309 lie beyond the
// largest double, about 1.8e308, and are reported with the path to the value; 1e30 is a valid
// double but no usable frame count. The array holding 1e309 gets the range error and not the
// "expected a JSON object" one, so the numbers are checked before the shape. The last rows name
// commands the server knows but has no handler for until one is registered.
INSTANTIATE_TEST_SUITE_P(
    AutomationServer, MalformedLineTest,
    ::testing::Values(
        BadLine{"nonsense", "not JSON"}, BadLine{R"({"cmd":"frames","n":3)", "not JSON"},
        BadLine{"[1,2]", "expected a JSON object, got an array"},
        BadLine{"42", "expected a JSON object, got a number"}, BadLine{"{}", "missing field 'cmd'"},
        BadLine{R"({"cmd":5})", "'cmd' must be a string"},
        BadLine{R"({"cmd":"dance"})", "unknown command 'dance'"},
        BadLine{R"({"cmd":"frames"})", "frames: missing field 'n'"},
        BadLine{R"({"cmd":"frames","n":-1})", "frames: 'n' must be an integer from 0"},
        BadLine{R"({"cmd":"frames","n":"3"})", "frames: 'n' must be an integer"},
        BadLine{R"({"cmd":"frames","n":1.5})", "frames: 'n' must be an integer"},
        BadLine{R"({"cmd":"frames","n":true})", "frames: 'n' must be an integer"},
        BadLine{R"({"cmd":"frames","n":1e30})", "frames: 'n' must be an integer"},
        BadLine{R"({"cmd":"state","y":1e400})", "number out of range at /y: number overflow parsing '1e400'"},
        BadLine{R"({"cmd":"touch","phase":"down","x":0.5,"y":-1e999})", "number out of range at /y"},
        BadLine{R"([{"cmd":"frames","n":1},1e309])", "number out of range at /1"},
        BadLine{R"({"cmd":"seconds","s":-0.5})", "seconds: 's' must be a number"},
        BadLine{R"({"cmd":"seconds","s":null})", "seconds: 's' must be a number"},
        BadLine{R"({"cmd":"touch","phase":"tap","x":0.5,"y":0.5})", "touch: 'phase' must be one of"},
        BadLine{R"({"cmd":"touch","phase":"down","x":2,"y":0.5})", "touch: 'x' must be a number from 0 to 1"},
        BadLine{R"({"cmd":"touch","phase":"down","x":0.5})", "touch: missing field 'y'"},
        BadLine{R"({"cmd":"touch","phase":"down","x":0.5,"y":0.5,"finger":-1})", "touch: 'finger'"},
        BadLine{R"({"cmd":"key"})", "key: missing field 'key'"},
        BadLine{R"({"cmd":"key","key":"Banana"})", "key: unknown key 'Banana'"},
        BadLine{R"({"cmd":"key","key":"W","phase":"hold"})", "key: 'phase' must be one of"},
        BadLine{R"({"cmd":"clock"})", "clock: give exactly one of"},
        BadLine{R"({"cmd":"clock","utc":1,"advance":2})", "clock: give exactly one of"},
        BadLine{R"({"cmd":"clock","utc":-3})", "clock: 'utc' must be an integer"},
        BadLine{R"({"cmd":"clock","advance":"soon"})", "clock: 'advance' must be a number"},
        BadLine{R"({"cmd":"screenshot"})", "screenshot: missing field 'path'"},
        BadLine{R"({"cmd":"screenshot","path":"/tmp/x.png"})", "screenshot: nothing to capture"},
        BadLine{R"({"cmd":"click","button":"MainPanel_startButton"})", "click: not available yet"},
        BadLine{R"({"cmd":"buttons"})", "buttons: not available yet"},
        BadLine{R"({"cmd":"ads","ready":true,"network":true})", "ads: not available yet"},
        BadLine{R"({"cmd":"video","result":"complete"})", "video: not available yet"},
        BadLine{R"({"cmd":"autoplay","on":true})", "autoplay: not available yet"}));

TEST_F(AutomationServerTest, BlankLinesGetNoAnswer) {
    EXPECT_FALSE(server.HandleLine("").has_value());
    // The carriage return counts as blank too, so an empty line with Windows line ends gets no
    // answer either.
    EXPECT_FALSE(server.HandleLine("  \t\r").has_value());
}

TEST_F(AutomationServerTest, InvalidUtf8IsAnsweredAsValidJson) {
    // The byte 0xff cannot occur in valid UTF-8. The main check is inside Send, where an answer
    // that repeated the byte as it stands would fail to parse.
    Json answer = Send("{\"cmd\":\"d\xff\"}");
    EXPECT_EQ(answer["ok"], false);
}

// ---------------------------------------------------------------- time

TEST_F(AutomationServerTest, FramesAdvanceTheFrameCountAndTime) {
    EXPECT_EQ(Send(R"({"cmd":"frames","n":3})"), Json::parse(R"({"ok":true,"frame":3})"));
    // Zero frames is a valid request: nothing runs and the answer gives the current count.
    EXPECT_EQ(Send(R"({"cmd":"frames","n":0})")["frame"], 3);
    // A whole number written with a decimal point is accepted, while the malformed lines include
    // 1.5, which is refused. 3 + 2 gives frame 5.
    EXPECT_EQ(Send(R"({"cmd":"frames","n":2.0})")["frame"], 5);
    Json state = Send(R"({"cmd":"state"})")["state"];
    EXPECT_EQ(state["frame"], 5);
    // The time is a sum of float steps, so it is compared with a tolerance and not exactly.
    EXPECT_NEAR(state["time"].get<double>(), 5.0 / 60.0, 1e-6);
    EXPECT_EQ(host.framesRun, 5);
}

// A time to wait and the frame number it must end on. 0.01 s is shorter than one frame of about
// 0.0167 s and still costs a whole one. 60 s must give exactly 3600, so rounding over many steps
// may not add or drop a frame.
struct SecondsCase {
    double seconds;
    int frames;
};

// Readable test names in CTest.
void PrintTo(const SecondsCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class SecondsTest : public AutomationServerTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(SecondsTest, RunsFramesUntilTheTimeHasPassed) {
    // std::to_string writes six decimals, so 0.01 is sent as 0.010000.
    Json answer = Send(R"({"cmd":"seconds","s":)" + std::to_string(GetParam().seconds) + "}");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["frame"], GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(AutomationServer, SecondsTest,
                         ::testing::Values(SecondsCase{0.0, 0}, SecondsCase{0.01, 1}, SecondsCase{0.5, 30},
                                           SecondsCase{1.0, 60}, SecondsCase{2.5, 150},
                                           SecondsCase{60.0, 3600}));

TEST_F(AutomationServerTest, ClockIsSetAdvancedAndTickedByFrames) {
    EXPECT_EQ(Send(R"({"cmd":"clock","utc":1700000000})"), Json::parse(R"({"ok":true,"utc":1700000000})"));
    // The clock now stands at 1700000001.5 and the answer drops the half second, but the clock
    // must keep it. The 30 frames below add 0.5 and bring it to 1700000002; with the fraction lost
    // it would still show 1700000001.
    EXPECT_EQ(Send(R"({"cmd":"clock","advance":1.5})")["utc"], 1700000001);
    Send(R"({"cmd":"frames","n":30})"); // half a second more
    EXPECT_EQ(Send(R"({"cmd":"state"})")["state"]["utc"], 1700000002);
    // A negative step is allowed and turns the clock back, here by one day of 86400 seconds.
    EXPECT_EQ(Send(R"({"cmd":"clock","advance":-86400})")["utc"], 1700000002 - 86400);
    EXPECT_TRUE(clock.IsSettable());
}

// ---------------------------------------------------------------- input

TEST_F(AutomationServerTest, TouchReachesInputInTheNextFrame) {
    Input& input = runtime.input();
    EXPECT_EQ(Send(R"({"cmd":"touch","phase":"down","x":0.25,"y":0.75})"), Json::parse(R"({"ok":true})"));
    EXPECT_EQ(input.touchCount(), 0) << "no frame has run yet";
    Send(R"({"cmd":"frames","n":1})");
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // x is 0.25 * 540 = 135. y is turned over, as the command counts from the top and Input from
    // the bottom: (1 - 0.75) * 960 = 240.
    EXPECT_EQ(input.GetTouch(0).position, Vector2(135.0f, 240.0f))
        << "top-left normalised -> bottom-left pixels";
    // A finger also counts as mouse button 0, so code that reads only the mouse reacts to it.
    EXPECT_TRUE(input.GetMouseButtonDown(0));

    // Both commands arrive before the next frame, which must merge them into a single touch: the
    // phase is that of the last command and the position the last one sent. The top right corner
    // (1, 0) becomes (540, 960).
    Send(R"({"cmd":"touch","phase":"move","x":1,"y":0})");
    Send(R"({"cmd":"touch","phase":"up","x":1,"y":0})");
    Send(R"({"cmd":"frames","n":1})");
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(540.0f, 960.0f));
    // An ended touch stays visible for one frame and is gone after the next.
    Send(R"({"cmd":"frames","n":1})");
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(AutomationServerTest, KeyGivesBothEdgesInTheNextFrame) {
    Input& input = runtime.input();
    // Without a phase the command is a full tap, so the next frame must show the press and the
    // release together.
    Send(R"({"cmd":"key","key":"Escape"})");
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    Send(R"({"cmd":"frames","n":1})");
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    // With a phase of its own the key stays down until the matching "up". Two frames run here to
    // show that it is still held after the frame of the press.
    Send(R"({"cmd":"key","key":"Left","phase":"down"})");
    Send(R"({"cmd":"frames","n":2})");
    EXPECT_TRUE(input.GetKey(Key::Left));
    // A held Left key gives the full negative value of the axis.
    EXPECT_EQ(input.GetAxis("Horizontal"), -1.0f);
    Send(R"({"cmd":"key","key":"Left","phase":"up"})");
    Send(R"({"cmd":"frames","n":1})");
    EXPECT_FALSE(input.GetKey(Key::Left));
}

// ---------------------------------------------------------------- state, events, application

TEST_F(AutomationServerTest, StateHasPlaceholdersUntilTheGameFillsThem) {
    Json state = Send(R"({"cmd":"state"})")["state"];
    for (const char* field :
         {"gameState", "panel", "popup", "softCurrency", "toothbrush", "missionUnlocked"}) {
        // This check has to come before the next one. Reading a missing key with [] on a Json that
        // is not const adds it as null, so the null check alone would pass for a field that is not
        // there.
        ASSERT_TRUE(state.contains(field)) << field;
        EXPECT_TRUE(state[field].is_null()) << field;
    }
    // Keeps the keys in the order they were sent, to compare with the order after two fields are
    // registered.
    std::vector<std::string> before;
    for (auto it = state.begin(); it != state.end(); ++it)
        before.push_back(it.key());

    server.RegisterStateField("gameState", [] { return Json("InMenu"); });
    server.RegisterStateField("extra", [] { return Json(7); });
    state = Send(R"({"cmd":"state"})")["state"];
    EXPECT_EQ(state["gameState"], "InMenu");
    EXPECT_EQ(state["extra"], 7);
    std::vector<std::string> after;
    for (auto it = state.begin(); it != state.end(); ++it)
        after.push_back(it.key());
    before.push_back("extra");
    EXPECT_EQ(after, before) << "a filled placeholder keeps its place, new fields go last";
}

TEST_F(AutomationServerTest, EventsDrainAnalyticsHapticsAndLog) {
    int drains = 0;
    server.SetAnalyticsSource([&] {
        // Acts like a source that is emptied by reading: the first call hands over one event,
        // later calls none.
        ++drains;
        return drains == 1 ? std::vector<Json>{Json{{"name", "LevelStart"}}} : std::vector<Json>{};
    });
    Haptics::Play(HapticPreset::Success);
    Log::Warning("a line for the record");
    Json first = Send(R"({"cmd":"events"})");
    EXPECT_EQ(first["ok"], true);
    EXPECT_EQ(first["analytics"], Json::parse(R"([{"name":"LevelStart"}])"));
    EXPECT_EQ(first["haptics"], Json::parse(R"(["Success"])"));
    // The comparison is exact, so the server may not have recorded any other log line up to here.
    EXPECT_EQ(first["log"], Json::parse(R"(["a line for the record"])"));
    // Asking again shows that the first answer took the entries out. The three lists stay in the
    // answer when empty, so a reader need not test for them.
    Json second = Send(R"({"cmd":"events"})");
    EXPECT_EQ(second, Json::parse(R"({"ok":true,"analytics":[],"haptics":[],"log":[]})"));
}

// Keeps the pause calls in order, so a swapped or doubled call would show.
class PauseRecorder : public Behaviour {
public:
    std::vector<std::string> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
};

TEST_F(AutomationServerTest, PauseAndResumeReachComponents) {
    auto* recorder = GameObject::Create("Recorder")->AddComponent<PauseRecorder>();
    // No frame runs in this test, so the command itself must deliver the call and not leave it for
    // the next frame.
    EXPECT_EQ(Send(R"({"cmd":"pause"})")["ok"], true);
    EXPECT_EQ(Send(R"({"cmd":"resume"})")["ok"], true);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(AutomationServerTest, RegisteredCommandsReplaceAndExtend) {
    // Takes the place of the built-in "click", which answers "not available yet". When the field
    // is missing, r.String returns an empty optional and r.Fail then answers with the reason,
    // headed by the command's name.
    server.RegisterCommand("click", [](AutomationRequest& r) {
        std::optional<std::string> button = r.String("button");
        return button ? r.Ok({{"clicked", *button}}) : r.Fail();
    });
    // A handler that throws must cost only its own command. The text of the exception goes into
    // the error answer, and the frames command at the end shows that the server still works.
    server.RegisterCommand("explode", [](AutomationRequest&) -> Json { throw std::runtime_error("boom"); });
    EXPECT_EQ(Send(R"({"cmd":"click","button":"A"})"), Json::parse(R"({"ok":true,"clicked":"A"})"));
    EXPECT_EQ(Send(R"({"cmd":"click"})")["error"], "click: missing field 'button' (a string)");
    Json failed = Send(R"({"cmd":"explode"})");
    EXPECT_EQ(failed["ok"], false);
    EXPECT_NE(failed["error"].get<std::string>().find("boom"), std::string::npos);
    EXPECT_EQ(Send(R"({"cmd":"frames","n":1})")["ok"], true);
}

// ---------------------------------------------------------------- the line loop

TEST_F(AutomationServerTest, RunAnswersInOrderAndStopsAtQuit) {
    // The blank line gets no answer and the line after quit is not carried out, so five lines give
    // three answers.
    std::istringstream in("{\"cmd\":\"frames\",\"n\":2}\n"
                          "\n"
                          "oops\n"
                          "{\"cmd\":\"quit\"}\n"
                          "{\"cmd\":\"frames\",\"n\":5}\n");
    std::ostringstream out;
    server.Run(in, out);
    std::istringstream answers(out.str());
    std::vector<Json> lines;
    for (std::string line; std::getline(answers, line);)
        lines.push_back(Json::parse(line));
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_EQ(lines[0], Json::parse(R"({"ok":true,"frame":2})"));
    EXPECT_EQ(lines[1]["ok"], false);
    // rfind with position 0 returns 0 only if the text starts with these words. The column number
    // that follows is left open.
    EXPECT_EQ(lines[1]["error"].get<std::string>().rfind("not JSON: parse error at line 1, column", 0), 0u)
        << lines[1]["error"];
    EXPECT_EQ(lines[2], Json::parse(R"({"ok":true})"));
    EXPECT_EQ(host.framesRun, 2) << "nothing after quit runs";
    EXPECT_EQ(host.quitCalls, 1);
    EXPECT_TRUE(server.finished());
}

TEST_F(AutomationServerTest, EndOfInputQuitsOnce) {
    // The last line has no newline and must still be carried out. After it, the end of the input
    // has the same effect as a quit command.
    std::istringstream in("{\"cmd\":\"frames\",\"n\":1}");
    std::ostringstream out;
    server.Run(in, out);
    EXPECT_EQ(out.str(), "{\"ok\":true,\"frame\":1}\n");
    EXPECT_EQ(host.quitCalls, 1);
    // Run has already finished the session, so a further Finish must not call the host's Quit
    // again.
    server.Finish();
    EXPECT_EQ(host.quitCalls, 1);
}

// A quit the game asks for while a command runs (a leave-game button clicked) ends the session at
// once: the next line is not waited for.
TEST_F(AutomationServerTest, AQuitAskedForByTheGameEndsTheSessionAfterItsCommand) {
    server.RegisterCommand("leave", [this](AutomationRequest& r) {
        // Asks the runtime and not the server to quit. The answer to this command is still
        // written, but the state command after it gets none.
        runtime.RequestQuit();
        return r.Ok();
    });
    std::istringstream in("{\"cmd\":\"leave\"}\n{\"cmd\":\"state\"}\n");
    std::ostringstream out;
    server.Run(in, out);
    EXPECT_EQ(out.str(), "{\"ok\":true}\n");
    EXPECT_EQ(host.quitCalls, 1);
    EXPECT_TRUE(server.finished());
}

TEST_F(AutomationServerTest, HostStoppingEndsTheSession) {
    // Ten frames are asked for and the host refuses the fifth. The answer is still ok and gives
    // the frame reached, 4, so a caller has to read the number to see that the run was cut short.
    // The state line gets no answer.
    host.framesBeforeStop = 4;
    std::istringstream in("{\"cmd\":\"frames\",\"n\":10}\n{\"cmd\":\"state\"}\n");
    std::ostringstream out;
    server.Run(in, out);
    EXPECT_EQ(out.str(), "{\"ok\":true,\"frame\":4}\n");
    EXPECT_EQ(host.quitCalls, 1);
}

} // namespace
