// The protocol's pause and resume drive the same pause as leaving the window: game time stands still
// (the brush does not move), the pause callbacks save, and a run comes back under "TAP TO CONTINUE"
// until the player presses, while the menus go on at once and --no-pause-on-focus-loss keeps playing.
#include "ProtocolClient.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Owns the folder and one running game. The helpers go through the game pointer, so Start must
// come before any of them.
class PauseScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "foamlane-pause-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Replaces the previous client, whose destructor kills a game still running. The folder stays,
    // so a second Start in the same test reads the save of the first. The helpers that use ASSERT
    // return void because the macro leaves the function with a plain return.
    void Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--data-dir", folder.string(), "--control", "-",
                                         "--seed",     "5"};
        args.insert(args.end(), extra.begin(), extra.end());
        game = std::make_unique<ProtocolClient>();
        ASSERT_TRUE(game->Start(args)) << game->lastError();
        ASSERT_EQ(Send({{"cmd", "frames"}, {"n", 10}})["ok"], true) << game->stderrText();
    }
    Json Send(const Json& command) { return game->Send(command); }
    Json State() { return Send({{"cmd", "state"}})["state"]; }
    void Seconds(double s) {
        ASSERT_EQ(Send({{"cmd", "seconds"}, {"s", s}})["ok"], true) << game->stderrText();
    }
    void Quit() {
        EXPECT_EQ(Send({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(game->WaitExit(), 0) << game->stderrText();
    }
    // Goes from the home screen to a brush that moves by itself. The button may not be clickable
    // yet, so the click is tried up to 20 times with 10 frames between tries.
    void StartRun() {
        bool pressed = false;
        for (int i = 0; i < 20 && !pressed; ++i) {
            pressed = Send({{"cmd", "click"}, {"button", "MainPanel_startButton"}})["ok"] == true;
            if (!pressed)
                Send({{"cmd", "frames"}, {"n", 10}});
        }
        ASSERT_TRUE(pressed) << "the home screen's play button never became clickable";
        Seconds(1.5);
        ASSERT_EQ(State()["gameState"], "InGame");
        // The first level holds the brush until the player presses (its first hint): press once, so the
        // brush runs down the track by itself.
        Send({{"cmd", "touch"}, {"phase", "down"}, {"x", 0.5}, {"y", 0.7}});
        Seconds(0.5);
        Send({{"cmd", "touch"}, {"phase", "up"}, {"x", 0.5}, {"y", 0.7}});
        // Measured after the release, so the distance below is covered without a finger on the
        // screen.
        const double z = BrushZ(State());
        Seconds(0.5);
        // z falls as the brush advances: from z = 10 it must be below 9 half a second later.
        ASSERT_LT(BrushZ(State()), z - 1.0) << "the brush does not run";
    }
    // The frames between down and up let the game see the press before the release arrives.
    void Tap() {
        Send({{"cmd", "touch"}, {"phase", "down"}, {"x", 0.5}, {"y", 0.7}});
        Send({{"cmd", "frames"}, {"n", 2}});
        Send({{"cmd", "touch"}, {"phase", "up"}, {"x", 0.5}, {"y", 0.7}});
        Send({{"cmd", "frames"}, {"n", 1}});
    }
    static double BrushZ(const Json& state) { return state["toothbrush"]["z"].get<double>(); }
    // Sends a new events command on each call and looks for the text anywhere within a log entry.
    bool LogHas(const std::string& line) {
        const Json events = Send({{"cmd", "events"}});
        for (const Json& entry : events["log"])
            if (entry.is_string() && entry.get<std::string>().find(line) != std::string::npos)
                return true;
        return false;
    }

    fs::path folder;
    std::unique_ptr<ProtocolClient> game;
};

TEST_F(PauseScenarioTest, APausedRunStandsStillAndWaitsForAPressAfterResume) {
    Start();
    StartRun();
    Send({{"cmd", "events"}});
    // The reference for the whole test: time and brush position are compared with this state,
    // during the pause and after it.
    const Json before = State();

    ASSERT_EQ(Send({{"cmd", "pause"}})["ok"], true);
    // The command still answers ok during the pause, though the game time it reports must not
    // move.
    Seconds(2.0);
    Json paused = State();
    EXPECT_EQ(paused["paused"], true);
    EXPECT_EQ(paused["gameTimeStopped"], true);
    EXPECT_EQ(paused["tapToContinue"], true);
    // Exact equality is meant: even one frame of game time would show.
    EXPECT_EQ(paused["time"], before["time"]) << "game time stands still";
    EXPECT_EQ(BrushZ(paused), BrushZ(before)) << "the brush does not move";
    EXPECT_TRUE(LogHas("OnApplicationPause : True")) << "the pause callbacks ran";
    EXPECT_TRUE(fs::exists(folder / "product.sav")) << "and saved";

    ASSERT_EQ(Send({{"cmd", "resume"}})["ok"], true);
    Seconds(1.0);
    Json back = State();
    EXPECT_EQ(back["paused"], false);
    EXPECT_EQ(back["tapToContinue"], true) << "the run waits for the player";
    // A second after the resume the brush is still where the pause caught it; only the tap below
    // lets it go.
    EXPECT_EQ(BrushZ(back), BrushZ(before));
    EXPECT_EQ(back["gameState"], "InGame");

    Tap();
    Seconds(1.0);
    Json going = State();
    EXPECT_EQ(going["tapToContinue"], false);
    EXPECT_EQ(going["gameTimeStopped"], false);
    EXPECT_LT(BrushZ(going), BrushZ(before) - 1.0) << "the brush runs down the track again";
    Quit();
}

TEST_F(PauseScenarioTest, MenusAndTheNoPauseSwitchGoOnWithoutATap) {
    struct Case {
        const char* name;
        bool noPauseSwitch;
        bool inRun;
    };
    // Two ways to need no tap: on the home screen time stops but no run is waiting, and with the
    // switch time does not stop at all. So gameTimeStopped is expected true in the first case and
    // false in the second.
    for (Case c : {Case{"the home screen", false, false}, Case{"a run with the switch", true, true}}) {
        SCOPED_TRACE(c.name);
        Start(c.noPauseSwitch ? std::vector<std::string>{"--no-pause-on-focus-loss"}
                              : std::vector<std::string>{});
        if (c.inRun)
            StartRun();
        Send({{"cmd", "events"}});
        const Json before = State();
        ASSERT_EQ(Send({{"cmd", "pause"}})["ok"], true);
        Seconds(1.0);
        const Json paused = State();
        EXPECT_EQ(paused["paused"], true);
        EXPECT_TRUE(LogHas("OnApplicationPause : True")) << "the pause callbacks run either way";
        EXPECT_EQ(paused["gameTimeStopped"], !c.noPauseSwitch);
        EXPECT_EQ(paused["tapToContinue"], false);
        ASSERT_EQ(Send({{"cmd", "resume"}})["ok"], true);
        Seconds(1.0);
        const Json back = State();
        EXPECT_EQ(back["tapToContinue"], false);
        EXPECT_EQ(back["gameTimeStopped"], false);
        // Measured from the paused state, so only the second after the resume counts; 0.9 instead
        // of 1.0 leaves room for rounding to frames.
        EXPECT_GT(back["time"].get<double>(), paused["time"].get<double>() + 0.9) << "time goes on at once";
        if (c.inRun) {
            // Compared with the state before the pause, so the distance includes what the brush
            // ran while paused.
            EXPECT_LT(BrushZ(back), BrushZ(before) - 1.0) << "the run kept going";
        }
        // The game must have ended before the next case starts another one over the same folder.
        Quit();
    }
}

} // namespace
