// After the win and after a loss, in the real binary headless: a won level's revealed cards are dealt,
// the best card is taken for a simulated video and the way home loads the next level; a lost level
// (the L key) is revived for a video and the run goes on, in fever, to a win.
#include "ProtocolClient.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

class CardsScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "foamlane-cards-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ASSERT_TRUE(
            game.Start({"--headless", "--data-dir", folder.string(), "--control", "-", "--seed", "4"}))
            << game.lastError();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    Json State() { return game.Send({{"cmd", "state"}})["state"]; }
    bool Click(const std::string& name) {
        return game.Send({{"cmd", "click"}, {"button", name}})["ok"] == true;
    }
    // Half-second steps until `done` holds or `seconds` of game time have passed.
    template <typename Done>
    bool RunUntil(Done done, double seconds) {
        for (double t = 0; t < seconds; t += 0.5) {
            if (done())
                return true;
            if (game.Send({{"cmd", "seconds"}, {"s", 0.5}})["ok"] != true)
                return false;
        }
        return done();
    }
    void WatchVideo() {
        ASSERT_TRUE(RunUntil([&] { return State()["videoShown"] == true; }, 5)) << "no video shown";
        ASSERT_EQ(game.Send({{"cmd", "video"}, {"result", "complete"}})["ok"], true);
    }
    // Presses play once the home screen takes it, and lets the bot play the run.
    void Play() {
        ASSERT_TRUE(RunUntil([&] { return Click("MainPanel_startButton"); }, 10)) << State().dump();
        ASSERT_EQ(game.Send({{"cmd", "autoplay"}, {"on", true}})["ok"], true);
    }

    fs::path folder;
    ProtocolClient game;
};

TEST_F(CardsScenarioTest, AWinDealsTheCardsAndTheBestIsTakenForAVideoBeforeTheNextLevel) {
    Play();
    ASSERT_TRUE(RunUntil([&] { return State()["winPanel"].is_object(); }, 240)) << State().dump();
    ASSERT_EQ(game.Send({{"cmd", "autoplay"}, {"on", false}})["ok"], true);
    ASSERT_TRUE(RunUntil([&] { return Click("WinPanel_FakeRVMultiplyCollectBtn"); }, 30));

    // Three cards dealt face up after the payout, each with a reward.
    Json cards;
    ASSERT_TRUE(RunUntil(
        [&] {
            cards = State()["cards"];
            return cards.is_object() && cards["cards"][0]["rewardType"].is_string();
        },
        15))
        << State().dump();
    EXPECT_EQ(cards["variant"], "revealed");
    ASSERT_EQ(cards["cards"].size(), 3u);
    // The best card when one holds an item, else any card taken by video.
    int pick = -1;
    for (int i = 0; i < 3; ++i) {
        const Json& card = cards["cards"][static_cast<size_t>(i)];
        if (card["best"] == true && card["rewardType"] == "ITEM")
            pick = i;
        if (card["rewardType"] == "GEMS") {
            EXPECT_GT(card["gemValue"].get<int>(), 0);
        }
        if (card["rewardType"] == "ITEM" && card["best"] == false) {
            EXPECT_GE(card["price"].get<int>(), 300);
        }
    }
    for (int i = 0; i < 3 && pick < 0; ++i)
        if (cards["cards"][static_cast<size_t>(i)]["price"] == 0)
            pick = i;
    ASSERT_GE(pick, 0) << cards.dump();
    const std::string prefix = "RevealedBonusCardPanel_card" + std::to_string(pick);
    ASSERT_TRUE(RunUntil([&] { return Click(prefix + "_rvBtn"); }, 5)) << State().dump();
    WatchVideo();
    const uint64_t before = State()["softCurrency"].get<uint64_t>();
    const Json taken = cards["cards"][static_cast<size_t>(pick)];
    ASSERT_TRUE(RunUntil([&] { return Click("RevealedBonusCardPanel_getBtn"); }, 5)) << State().dump();
    ASSERT_TRUE(
        RunUntil([&] { return State()["cards"]["cards"][static_cast<size_t>(pick)]["claimed"] == true; }, 3));
    const uint64_t gained = State()["softCurrency"].get<uint64_t>() - before;
    EXPECT_EQ(gained, taken["rewardType"] == "GEMS" ? taken["gemValue"].get<uint64_t>() : 0u);

    // The continue link goes home, with the next level behind the home screen.
    ASSERT_TRUE(RunUntil([&] { return Click("RevealedBonusCardPanel_continueBtn"); }, 5));
    ASSERT_TRUE(RunUntil([&] { return State()["panel"] == "MainPanel"; }, 5)) << State().dump();
    const Json home = State();
    EXPECT_TRUE(home["cards"].is_null());
    EXPECT_EQ(home["levelProgression"], 1);
    EXPECT_EQ(home["gameState"], "InMenu");
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.WaitExit(), 0) << game.stderrText();
}

TEST_F(CardsScenarioTest, ALossIsRevivedForAVideoAndTheRunGoesOnToAWin) {
    Play();
    ASSERT_TRUE(RunUntil([&] { return State()["gameState"] == "InGame"; }, 5));
    ASSERT_EQ(game.Send({{"cmd", "seconds"}, {"s", 2}})["ok"], true);
    ASSERT_EQ(game.Send({{"cmd", "key"}, {"key", "L"}})["ok"], true);
    Json lose;
    ASSERT_TRUE(RunUntil(
        [&] {
            lose = State()["losePopup"];
            return lose.is_object() && lose["offer"] == true;
        },
        5))
        << State().dump();
    EXPECT_EQ(lose["mode"], "revive");
    EXPECT_EQ(lose["noThanks"], false);
    ASSERT_TRUE(RunUntil([&] { return Click("LosePopup_reviveRVBtn"); }, 3)) << State().dump();
    WatchVideo();
    ASSERT_TRUE(RunUntil([&] { return State()["losePopup"].is_null(); }, 3)) << State().dump();
    const Json revived = State();
    EXPECT_EQ(revived["gameState"], "InGame");
    EXPECT_EQ(revived["fever"], true);
    EXPECT_EQ(revived["totalLevelDoneCount"], 0);

    ASSERT_TRUE(RunUntil([&] { return State()["winPanel"].is_object(); }, 240)) << State().dump();
    EXPECT_EQ(State()["totalLevelDoneCount"], 1);
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.WaitExit(), 0) << game.stderrText();
}

} // namespace
