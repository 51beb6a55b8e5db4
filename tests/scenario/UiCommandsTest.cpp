// Interface buttons through the protocol, on the engine showcase (two buttons and a counter).
#include "ProtocolClient.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Each test drives its own showcase process, started in SetUp and told to quit in TearDown, so a
// click or haptic from one test can't show up in another's answers.
class UiCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "foamlane-ui-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        ASSERT_TRUE(
            game.Start({"--headless", "--showcase", "--control", "-", "--data-dir", dataDir.string()}))
            << game.lastError();
        // Runs a few frames first, so the interface is up before a test asks about its buttons.
        ASSERT_EQ(game.Send({{"cmd", "frames"}, {"n", 5}})["ok"], true);
    }
    void TearDown() override {
        game.Send({{"cmd", "quit"}});
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
    fs::path dataDir;
    ProtocolClient game;
};

TEST_F(UiCommandsTest, ButtonsListsTheShownButtonsWithTheirLabels) {
    Json answer = game.Send({{"cmd", "buttons"}});
    ASSERT_EQ(answer["ok"], true);
    // The whole array is compared, so the order counts and an additional button fails.
    EXPECT_EQ(answer["buttons"], Json::parse(R"([{"name":"BurstButton","clickable":true,"text":"BURST"},
                                                 {"name":"SpinButton","clickable":true,"text":"SPIN"}])"));
}

TEST_F(UiCommandsTest, ClickTakesTwoFramesAndReachesTheButton) {
    // Zero frames advances nothing but still reports the current frame number: if that is 5, the
    // click must answer 7.
    Json before = game.Send({{"cmd", "frames"}, {"n", 0}});
    Json click = game.Send({{"cmd", "click"}, {"button", "BurstButton"}});
    ASSERT_EQ(click["ok"], true) << click.dump();
    EXPECT_EQ(click["frame"].get<int>(), before["frame"].get<int>() + 2);
    // The burst button cheers with a success haptic.
    Json events = game.Send({{"cmd", "events"}});
    EXPECT_EQ(events["haptics"], Json::parse(R"(["Success"])"));
}

TEST_F(UiCommandsTest, ClickingWhatIsNotShownIsAnErrorAndTheGameGoesOn) {
    // An empty expected text means that only the refusal is checked, not its wording; here that is
    // the row with a number for the button name.
    const std::pair<Json, std::string> cases[] = {
        {{{"cmd", "click"}, {"button", "NoSuchButton"}}, "click: no button 'NoSuchButton' is shown"},
        {{{"cmd", "click"}}, "click: missing field 'button' (a string)"},
        {{{"cmd", "click"}, {"button", 3}}, ""},
    };
    for (const auto& [command, error] : cases) {
        Json answer = game.Send(command);
        EXPECT_EQ(answer["ok"], false) << command.dump();
        if (!error.empty()) {
            EXPECT_EQ(answer["error"], error);
        }
    }
    // The process must still answer after the refused commands.
    EXPECT_EQ(game.Send({{"cmd", "frames"}, {"n", 1}})["ok"], true);
}

} // namespace
