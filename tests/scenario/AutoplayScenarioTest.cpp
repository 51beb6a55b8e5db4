// The bot plays the real binary headless: through the protocol (the test presses the screens' buttons,
// the bot plays the run), a fresh save's first level is won and
// pays gems (the payout matches the run's gems and multiplier the state reported), and the command
// line's --autoplay wins levels end to end and leaves them in the save.
#include "ProtocolClient.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

class AutoplayScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "foamlane-autoplay-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    fs::path folder;
};

TEST_F(AutoplayScenarioTest, ProtocolBotWinsTheFirstLevelAndItsGemsArePaid) {
    ProtocolClient game;
    ASSERT_TRUE(game.Start({"--headless", "--data-dir", folder.string(), "--control", "-", "--seed", "11"}))
        << game.lastError();
    ASSERT_EQ(game.Send({{"cmd", "frames"}, {"n", 10}})["ok"], true) << game.stderrText();
    const uint64_t balance = game.Send({{"cmd", "state"}})["state"]["softCurrency"].get<uint64_t>();
    ASSERT_EQ(game.Send({{"cmd", "autoplay"}, {"on", true}})["ok"], true) << game.stderrText();
    // The bot plays the run only: the caller presses play once the home screen has come in.
    bool pressedPlay = false;
    for (int i = 0; i < 20 && !pressedPlay; ++i) {
        pressedPlay = game.Send({{"cmd", "click"}, {"button", "MainPanel_startButton"}})["ok"] == true;
        if (!pressedPlay)
            game.Send({{"cmd", "frames"}, {"n", 10}});
    }
    ASSERT_TRUE(pressedPlay) << "the home screen's play button never became clickable";

    // Play in one-second steps until the level ends; keep the run's last numbers.
    Json state;
    uint64_t runGems = 0;
    double multiplier = 1.0;
    bool sawRun = false, sawFinisher = false;
    for (int second = 0; second < 240; ++second) {
        ASSERT_EQ(game.Send({{"cmd", "seconds"}, {"s", 1}})["ok"], true) << game.stderrText();
        state = game.Send({{"cmd", "state"}})["state"];
        ASSERT_TRUE(state.is_object()) << game.stderrText();
        const std::string phase = state.value("gameState", "");
        sawRun |= phase == "InGame";
        sawFinisher |= phase == "Finisher";
        if (state["runGems"].is_number()) {
            runGems = state["runGems"].get<uint64_t>();
            multiplier = state["currentMultiplier"].get<double>();
        }
        if (state["totalLevelDoneCount"] == 1)
            break;
    }
    ASSERT_EQ(state["totalLevelDoneCount"], 1) << "the level was not won: " << state.dump();
    EXPECT_TRUE(sawRun);
    EXPECT_TRUE(sawFinisher);
    EXPECT_EQ(state["levelProgression"], 1);
    EXPECT_GT(runGems, 0u) << "the bot brushed no head correctly";

    // The payout lands once the win screen's offer is taken: the plain collect, or on a first win the
    // free multiplier, whichever the screen shows.
    for (int i = 0; i < 15 && state["softCurrency"] == balance; ++i) {
        game.Send({{"cmd", "seconds"}, {"s", 1}});
        if (state["softCurrency"] == balance) {
            game.Send({{"cmd", "click"}, {"button", "WinPanel_normalCollectBtn"}});
            game.Send({{"cmd", "click"}, {"button", "WinPanel_FakeRVMultiplyCollectBtn"}});
        }
        state = game.Send({{"cmd", "state"}})["state"];
    }
    // Gems x multiplier in single precision, halves to even; the free multiplier pays a whole multiple.
    const auto collected =
        static_cast<uint64_t>(std::nearbyint(static_cast<float>(runGems) * static_cast<float>(multiplier)));
    const uint64_t paid = state["softCurrency"].get<uint64_t>() - balance;
    ASSERT_GT(collected, 0u);
    EXPECT_EQ(paid % collected, 0u) << "paid " << paid << " for " << runGems << " gems x " << multiplier;
    EXPECT_GE(paid / collected, 1u);
    EXPECT_LE(paid / collected, 6u);

    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.WaitExit(), 0) << game.stderrText();
}

TEST_F(AutoplayScenarioTest, CommandLineAutoplayWinsLevelsAndSavesThem) {
    const ProtocolClient::Result run = ProtocolClient::RunToEnd(
        {"--headless", "--autoplay", "3", "--data-dir", folder.string(), "--seed", "5"}, {},
        std::chrono::milliseconds(120000));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("autoplay: won 3 levels"), std::string::npos) << run.err;

    // A second process reads the save: three levels are won.
    ProtocolClient game;
    ASSERT_TRUE(game.Start({"--headless", "--data-dir", folder.string(), "--control", "-"}))
        << game.lastError();
    game.Send({{"cmd", "frames"}, {"n", 5}});
    const Json state = game.Send({{"cmd", "state"}})["state"];
    EXPECT_EQ(state["totalLevelDoneCount"], 3) << state.dump();
    EXPECT_EQ(state["levelProgression"], 3);
    EXPECT_GT(state["softCurrency"].get<uint64_t>(), 0u);
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.WaitExit(), 0) << game.stderrText();
}

} // namespace
