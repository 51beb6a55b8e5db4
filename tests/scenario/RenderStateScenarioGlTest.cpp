// The `render` state field on the real binary: a window (SDL's offscreen driver) reports the 3D scene it
// drew, a headless run reports null.
#include "ProtocolClient.h"
#include "support/MissingOnThisMachine.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Gives the test a fresh temporary data folder, which both runs share, and builds command lines
// that differ only in the headless flag. The windowed game is polled until its render state shows
// batches, then asked to quit and waited for before the headless game starts on the same folder.
class RenderStateScenarioGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable string, and
        // it holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "foamlane-render-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed cleanup without throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::vector<std::string> Args(bool headless) const {
        std::vector<std::string> args = {"--data-dir", folder.string(), "--control", "-", "--seed", "3"};
        if (headless)
            args.push_back("--headless");
        return args;
    }

    fs::path folder;
};

TEST_F(RenderStateScenarioGlTest, AWindowReportsTheSceneItDrewAndHeadlessReportsNull) {
    {
        ProtocolClient game;
        ASSERT_TRUE(game.Start(Args(false))) << game.lastError();
        // The first command doubles as a probe: a null answer is taken as a window that did not
        // open, not as a failed expectation.
        Json answer = game.Send({{"cmd", "frames"}, {"n", 1}});
        if (answer.is_null())
            FOAMLANE_MISSING_ON_THIS_MACHINE("the game's window did not open: " + game.stderrText());
        ASSERT_EQ(answer["ok"], true) << game.stderrText();
        // Until the main scene has its level loaded behind the home screen, only the sky is drawn.
        Json render;
        // At most 100 polls with two frames after each, so 200 frames; after that the checks below
        // judge the last state read.
        for (int i = 0; i < 100; ++i) {
            render = game.Send({{"cmd", "state"}})["state"]["render"];
            ASSERT_TRUE(render.is_object()) << render;
            if (render["batches"].get<int>() > 0)
                break;
            ASSERT_EQ(game.Send({{"cmd", "frames"}, {"n", 2}})["ok"], true) << game.stderrText();
        }
        EXPECT_GE(render["cameras"].get<int>(), 1) << render;
        EXPECT_GT(render["drawCalls"].get<int>(), 0) << render;
        EXPECT_GT(render["triangles"].get<int>(), render["drawCalls"].get<int>()) << render;
        // A batch holds at least one instance, so 3 batches need 3 or more instances.
        EXPECT_GE(render["instances"].get<int>(), render["batches"].get<int>()) << render;
        EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(game.WaitExit(), 0) << game.stderrText();
    }
    ProtocolClient headless;
    ASSERT_TRUE(headless.Start(Args(true))) << headless.lastError();
    ASSERT_EQ(headless.Send({{"cmd", "frames"}, {"n", 5}})["ok"], true) << headless.stderrText();
    const Json state = headless.Send({{"cmd", "state"}})["state"];
    // The key must be present before the next line reads it, because operator[] on a const Json
    // does not allow a missing key.
    ASSERT_TRUE(state.contains("render"));
    EXPECT_TRUE(state["render"].is_null()) << state["render"];
    EXPECT_EQ(headless.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(headless.WaitExit(), 0) << headless.stderrText();
}

} // namespace
