// The real binary, driven through the automation protocol and its command line.
#include "ProtocolClient.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// A fresh data folder per test, removed afterwards.
class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "foamlane-scenario-XXXXXX").string();
        // mkdtemp fills in the X's within the string itself, so pattern holds the real path
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
    }
    void TearDown() override {
        // The error code keeps remove_all from throwing out of the clean-up.
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    // The arguments shared by most runs: no window, and the test's own folder for the save. The
    // test's options come last.
    std::vector<std::string> Headless(std::vector<std::string> extra = {}) const {
        std::vector<std::string> args = {"--headless", "--data-dir", dataDir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    fs::path dataDir;
};

// Every line of `out` is one JSON answer with "ok".
std::vector<Json> AnswerLines(const std::string& out) {
    // Uses EXPECT and keeps bad lines in the list, so every bad line is reported and the caller's
    // count still matches the lines printed.
    std::vector<Json> answers;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        Json answer = Json::parse(line, nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << "not JSON on standard output: " << line;
        EXPECT_TRUE(answer.is_object() && answer.contains("ok")) << line;
        answers.push_back(answer);
    }
    return answers;
}

// One session whose frame counter and clock are followed from command to command; each expected
// number builds on the ones before, so a command added in between may shift those after it.
TEST_F(ScenarioTest, ControlSessionDrivesTimeClockAndQuits) {
    ProtocolClient game;
    ASSERT_TRUE(
        game.Start(Headless({"--control", "-", "--clock", "1700000000", "--tz-offset", "60", "--seed", "7"})))
        << game.lastError();

    EXPECT_EQ(game.Send({{"cmd", "frames"}, {"n", 10}}), Json::parse(R"({"ok":true,"frame":10})"))
        << game.lastError() << game.stderrText();
    // A frame is 1/60 s by default, so one second adds 60 frames to the 10 already run.
    EXPECT_EQ(game.Send({{"cmd", "seconds"}, {"s", 1}}), Json::parse(R"({"ok":true,"frame":70})"));

    Json state = game.Send({{"cmd", "state"}});
    ASSERT_EQ(state["ok"], true) << state;
    EXPECT_EQ(state["state"]["frame"], 70);
    EXPECT_NEAR(state["state"]["time"].get<double>(), 70.0 / 60.0, 1e-4);
    // 70 frames are about 1.17 s, so the start time of 1700000000 has moved on by one whole
    // second. The time zone offset does not show in utc.
    EXPECT_EQ(state["state"]["utc"], 1700000001) << "the clock moves with simulated frames";
    EXPECT_TRUE(state["state"].contains("gameState"));

    // advance adds to the current clock, 1700000001 + 3600, while utc in the next command replaces
    // it.
    EXPECT_EQ(game.Send({{"cmd", "clock"}, {"advance", 3600}}),
              Json::parse(R"({"ok":true,"utc":1700003601})"));
    EXPECT_EQ(game.Send({{"cmd", "clock"}, {"utc", 1800000000}}),
              Json::parse(R"({"ok":true,"utc":1800000000})"));

    Json events = game.Send({{"cmd", "events"}});
    EXPECT_EQ(events["ok"], true);
    EXPECT_TRUE(events["analytics"].is_array());
    EXPECT_TRUE(events["haptics"].is_array());
    EXPECT_TRUE(events["log"].is_array());

    // A negative count is refused, and the error must name the parameter.
    Json bad = game.SendLine("{\"cmd\":\"frames\",\"n\":-2}");
    EXPECT_EQ(bad["ok"], false);
    EXPECT_NE(bad["error"].get<std::string>().find("'n'"), std::string::npos) << bad;
    EXPECT_EQ(game.SendLine("not json")["ok"], false);
    EXPECT_EQ(game.Send({{"cmd", "touch"}, {"phase", "down"}, {"x", 0.5}, {"y", 0.5}})["ok"], true);
    EXPECT_EQ(game.Send({{"cmd", "key"}, {"key", "Escape"}})["ok"], true);
    // The counter stood at 70, so 71 also shows that none of the commands since then ran a frame.
    EXPECT_EQ(game.Send({{"cmd", "frames"}, {"n", 1}})["frame"], 71) << "the game goes on after bad lines";
    // Without a window there is no picture to write, so the command answers an error while the
    // session goes on.
    EXPECT_EQ(game.Send({{"cmd", "screenshot"}, {"path", (dataDir / "shot.png").string()}})["ok"], false);

    EXPECT_EQ(game.Send({{"cmd", "quit"}}), Json::parse(R"({"ok":true})"));
    // Works only after the quit answer has been read, since a buffered line makes AtEndOfOutput
    // return false.
    EXPECT_TRUE(game.AtEndOfOutput()) << "nothing follows the quit answer: " << game.pendingOutput();
    EXPECT_EQ(game.WaitExit(), 0) << game.lastError() << game.stderrText();
}

// A number beyond what a double holds is a bad line like any other: an error answer, and the game goes on.
TEST_F(ScenarioTest, AnOutOfRangeNumberAnswersAnErrorAndTheGameGoesOn) {
    ProtocolClient game;
    ASSERT_TRUE(game.Start(Headless({"--control", "-"}))) << game.lastError();
    // Sent as raw text because a double ends near 1.8e308, so a Json value could not carry 1e400
    // as a number. The error must give the path of the bad value, /y.
    Json bad = game.SendLine(R"({"cmd":"state","y":1e400})");
    EXPECT_EQ(bad["ok"], false) << game.lastError() << game.stderrText();
    EXPECT_NE(bad.value("error", "").find("/y"), std::string::npos) << bad;
    // Frame 2 shows that the refused line ran no frames.
    EXPECT_EQ(game.Send({{"cmd", "frames"}, {"n", 2}})["frame"], 2);
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.WaitExit(), 0) << game.stderrText();
}

TEST_F(ScenarioTest, EndOfInputQuitsNormally) {
    ProtocolClient game;
    ASSERT_TRUE(game.Start(Headless({"--control", "-"}))) << game.lastError();
    EXPECT_EQ(game.Send({{"cmd", "frames"}, {"n", 3}})["frame"], 3);
    // Closing the pipe takes the place of a quit command; the game must treat it as a normal end
    // with exit code 0.
    game.CloseInput();
    EXPECT_EQ(game.WaitExit(), 0) << game.lastError() << game.stderrText();
}

TEST_F(ScenarioTest, LogsNeverReachTheAnswerStream) {
    // Three commands with --verbose on must give exactly three lines on standard output; a log
    // line among them would fail the JSON check or the count.
    ProtocolClient::Result run =
        ProtocolClient::RunToEnd(Headless({"--control", "-", "--verbose"}),
                                 "{\"cmd\":\"frames\",\"n\":2}\n{\"cmd\":\"state\"}\n{\"cmd\":\"events\"}\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(AnswerLines(run.out).size(), 3u) << run.out;
    EXPECT_NE(run.err.find("[info]"), std::string::npos) << "--verbose logs go to standard error";
}

TEST_F(ScenarioTest, ScriptFileRunsToTheEnd) {
    fs::path script = dataDir / "commands.jsonl";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the game reads it.
    std::ofstream(script)
        << "{\"cmd\":\"frames\",\"n\":5}\n\n{\"cmd\":\"seconds\",\"s\":0.5}\n{\"cmd\":\"dance\"}\n";
    ProtocolClient::Result run = ProtocolClient::RunToEnd(Headless({"--script", script.string()}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<Json> answers = AnswerLines(run.out);
    // Four lines but three answers: the blank one is skipped without an answer.
    ASSERT_EQ(answers.size(), 3u) << run.out;
    EXPECT_EQ(answers[0]["frame"], 5);
    // Half a second is 30 frames, on top of the 5 before.
    EXPECT_EQ(answers[1]["frame"], 35);
    // An unknown command gets an error answer, yet the exit code above is still 0.
    EXPECT_EQ(answers[2]["ok"], false);
}

TEST_F(ScenarioTest, FramesRunThenQuit) {
    // Neither of the two levels exists yet, so the game has to create both.
    fs::path nested = dataDir / "nested" / "data";
    ProtocolClient::Result run =
        ProtocolClient::RunToEnd({"--headless", "--data-dir", nested.string(), "--frames", "30", "--seed",
                                  "3", "--window", "320x480"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // With --frames no commands are read, so nothing may appear on the answer stream.
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(fs::is_directory(nested)) << "the data folder is created";
}

TEST_F(ScenarioTest, HeadlessScreenshotIsAnError) {
    ProtocolClient::Result run = ProtocolClient::RunToEnd(
        Headless({"--frames", "2", "--screenshot", (dataDir / "shot.png").string()}));
    // Exit code 1, not the 2 that the malformed command lines below give.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--screenshot"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dataDir / "shot.png"));
}

// ---------------------------------------------------------------- command line

struct CommandLineCase {
    // Becomes part of the test's name, so it must be unique and, by GoogleTest's rules, made of
    // letters, digits or underscores only.
    const char* name;
    std::vector<std::string> args;
    const char* message; // expected part of the one-line message on standard error
};

// Readable test names in CTest.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the data folder and Headless of the base fixture with one table row per test.
class CommandLineTest : public ScenarioTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLineTest, BadArgumentsExitTwoNamingTheOption) {
    const CommandLineCase& c = GetParam();
    // The valid common arguments come first, so the bad ones from the table are the only reason to
    // fail.
    ProtocolClient::Result run = ProtocolClient::RunToEnd(Headless(c.args));
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // The first newline must be the last character: in "bad\n" both sides are 3. An empty text
    // would pass here, but the search for the message has already failed then.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(run.out, "");
}

// Each row becomes a test of its own, named by the function at the end. Some rows sit at an edge,
// such as 841 minutes, one more than 14 hours. Most expect only the option's name in the message;
// longer texts pin the wording as well. To cover a new option, add a row here and its name to the
// help test below.
INSTANTIATE_TEST_SUITE_P(
    Scenario, CommandLineTest,
    ::testing::Values(CommandLineCase{"UnknownOption", {"--bogus"}, "--bogus"},
                      CommandLineCase{"StrayArgument", {"stray"}, "stray"},
                      CommandLineCase{"WindowZero", {"--window", "0x960"}, "--window: expected WIDTHxHEIGHT"},
                      CommandLineCase{"WindowNoHeight", {"--window", "540"}, "--window"},
                      CommandLineCase{"WindowNegative", {"--window", "-5x10"}, "--window"},
                      CommandLineCase{"FrameTimeZero", {"--frame-dt", "0"}, "--frame-dt"},
                      CommandLineCase{"FrameTimeTooLong", {"--frame-dt", "1.5"}, "--frame-dt"},
                      CommandLineCase{"SeedNotANumber", {"--seed", "abc"}, "--seed"},
                      CommandLineCase{"RemoteWithoutValue", {"--remote", "FastProgression"}, "--remote"},
                      CommandLineCase{"ClockNegative", {"--clock", "-1"}, "--clock"},
                      CommandLineCase{"TimeZoneOutOfRange", {"--tz-offset", "841"}, "--tz-offset"},
                      CommandLineCase{"AdsUnknown", {"--ads", "sometimes"}, "--ads"},
                      CommandLineCase{"ControlNotDash", {"--control", "stdin"}, "--control"},
                      CommandLineCase{"ScriptMissing", {"--script", "/no/such/file.jsonl"}, "--script"},
                      CommandLineCase{"FramesNegative", {"--frames", "-3"}, "--frames"},
                      CommandLineCase{"FramesMissingValue", {"--frames"}, "--frames"},
                      CommandLineCase{"AutoplayZero", {"--autoplay", "0"}, "--autoplay"},
                      CommandLineCase{"ScreenshotAlone", {"--screenshot", "x.png"}, "--screenshot"},
                      CommandLineCase{
                          "TwoModes", {"--frames", "3", "--control", "-"}, "cannot be used together"},
                      CommandLineCase{"ContentMissing", {"--content", "/no/such/folder"}, "--content"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& param) { return std::string(param.param.name); });

TEST_F(ScenarioTest, HelpListsTheOptions) {
    // Passes neither --headless nor a data folder: help has to work on its own.
    ProtocolClient::Result run = ProtocolClient::RunToEnd({"--help"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // EXPECT inside the loop reports every option the help lacks in one run, not just the first.
    for (const char* option : {"--headless", "--frame-dt", "--data-dir", "--content", "--seed", "--remote",
                               "--clock", "--tz-offset", "--ads", "--control", "--script", "--frames",
                               "--autoplay", "--screenshot", "--window", "--version", "--verbose"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST_F(ScenarioTest, VersionPrintsOneLine) {
    ProtocolClient::Result run = ProtocolClient::RunToEnd({"--version"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // rfind from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(run.out.rfind("foamlane ", 0), 0u) << run.out;
    // The only newline is the last character, so the version is one complete line that scripts can
    // read.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
}

} // namespace
