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

// Three levels from a fresh save, each paid a different way: the one free use of the multiplier gauge,
// the gauge for a watched video, and the plain payout (no thanks). Every payout is checked against the
// run's gems and multipliers the state reported, and the balance against the sum of the payouts.
TEST_F(AutoplayScenarioTest, ThreeLevelsFromTheHomeScreenPayWhatTheStateReported) {
    ProtocolClient game;
    ASSERT_TRUE(game.Start({"--headless", "--data-dir", folder.string(), "--control", "-", "--seed", "3"}))
        << game.lastError();
    auto state = [&] { return game.Send({{"cmd", "state"}})["state"]; };
    auto shown = [&](const std::string& name) {
        const Json answer = game.Send({{"cmd", "buttons"}});
        for (const Json& button : answer["buttons"])
            if (button["name"] == name && button["clickable"] == true)
                return true;
        return false;
    };
    // Runs half-second steps until `done` holds or `seconds` of game time have passed.
    auto runUntil = [&](auto done, double seconds) {
        for (double t = 0; t < seconds; t += 0.5) {
            if (done())
                return true;
            if (game.Send({{"cmd", "seconds"}, {"s", 0.5}})["ok"] != true)
                return false;
        }
        return done();
    };
    auto autoplay = [&](bool on) { return game.Send({{"cmd", "autoplay"}, {"on", on}})["ok"] == true; };
    ASSERT_TRUE(autoplay(true)) << game.stderrText();
    ASSERT_TRUE(runUntil([&] { return state()["softCurrency"].is_number(); }, 5)) << game.stderrText();
    ASSERT_EQ(state()["softCurrency"], 0);

    enum class Pay { FreeGauge, VideoGauge, NoThanks };
    uint64_t paidInAll = 0;
    for (Pay pay : {Pay::FreeGauge, Pay::VideoGauge, Pay::NoThanks}) {
        SCOPED_TRACE(testing::Message() << "level " << static_cast<int>(pay) + 1);
        ASSERT_TRUE(runUntil([&] { return shown("MainPanel_startButton"); }, 10)) << state().dump();
        ASSERT_EQ(game.Send({{"cmd", "click"}, {"button", "MainPanel_startButton"}})["ok"], true);
        // The bot plays the run; the screens after it are this test's to drive.
        ASSERT_TRUE(autoplay(true));

        // The run's last numbers before the win screen takes over.
        uint64_t runGems = 0;
        double multiplier = 1.0;
        ASSERT_TRUE(runUntil(
            [&] {
                const Json now = state();
                if (now["runGems"].is_number() && now["gameState"] != "InMenu") {
                    runGems = now["runGems"].get<uint64_t>();
                    multiplier = now["currentMultiplier"].get<double>();
                }
                return now["winPanel"].is_object();
            },
            240))
            << "the level was not won: " << state().dump();
        ASSERT_TRUE(autoplay(false));

        const std::string button = pay == Pay::FreeGauge    ? "WinPanel_FakeRVMultiplyCollectBtn"
                                   : pay == Pay::VideoGauge ? "WinPanel_RVMultiplyCollectBtn"
                                                            : "WinPanel_noThanksBtn";
        ASSERT_TRUE(runUntil([&] { return shown(button); }, 30)) << button << " never shown";
        const uint64_t before = state()["softCurrency"].get<uint64_t>();
        ASSERT_EQ(game.Send({{"cmd", "click"}, {"button", button}})["ok"], true);
        if (pay == Pay::VideoGauge) {
            ASSERT_TRUE(runUntil([&] { return state()["videoShown"] == true; }, 5));
            ASSERT_EQ(game.Send({{"cmd", "video"}, {"result", "complete"}})["ok"], true);
        }
        Json win;
        ASSERT_TRUE(runUntil(
            [&] {
                win = state()["winPanel"];
                return win.is_object() && win["paidCurrency"].get<uint64_t>() > 0;
            },
            5))
            << "no payout after " << button;

        // B: the gems (or 20 for none); R: B x the finisher multiplier in single precision, halves to even.
        const float floored = runGems == 0 ? 20.0f : static_cast<float>(runGems);
        const auto collected =
            static_cast<uint64_t>(std::nearbyint(floored * static_cast<float>(multiplier)));
        EXPECT_EQ(win["collectedCurrency"].get<uint64_t>(), collected) << runGems << " gems x " << multiplier;
        const bool gauge = pay != Pay::NoThanks;
        EXPECT_EQ(win["gaugeTaken"], gauge);
        const int k = win["gaugeMultiplier"].get<int>();
        const uint64_t expected =
            gauge ? static_cast<uint64_t>(static_cast<float>(collected) * k) : collected;
        if (gauge) {
            EXPECT_GE(k, 2);
        }
        EXPECT_EQ(win["paidCurrency"].get<uint64_t>(), expected);
        EXPECT_EQ(state()["softCurrency"].get<uint64_t>(), before + expected);
        paidInAll += expected;

        // A skin picked up in the run may offer its popup on the way home: refuse it, it pays nothing;
        // the cards after the win are left untaken.
        ASSERT_TRUE(runUntil(
            [&] {
                game.Send({{"cmd", "click"}, {"button", "ItemUnlockPopup_ShopType_NoThanksBtn"}});
                game.Send({{"cmd", "click"}, {"button", "RevealedBonusCardPanel_continueBtn"}});
                const Json now = state();
                return now["panel"] == "MainPanel" && now["popup"].is_null();
            },
            15))
            << state().dump();
    }
    const Json end = state();
    EXPECT_EQ(end["totalLevelDoneCount"], 3);
    EXPECT_EQ(end["softCurrency"].get<uint64_t>(), paidInAll);
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.WaitExit(), 0) << game.stderrText();

    // The save holds the balance: a second process reads it back.
    ProtocolClient again;
    ASSERT_TRUE(again.Start({"--headless", "--data-dir", folder.string(), "--control", "-"}))
        << again.lastError();
    again.Send({{"cmd", "frames"}, {"n", 5}});
    EXPECT_EQ(again.Send({{"cmd", "state"}})["state"]["softCurrency"].get<uint64_t>(), paidInAll);
    EXPECT_EQ(again.Send({{"cmd", "quit"}})["ok"], true);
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
