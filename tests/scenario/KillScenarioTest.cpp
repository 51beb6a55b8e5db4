// The real binary killed at random: the bot plays (run, finisher and screens) while a stream of
// commands keeps the game busy, and at a random moment the process gets SIGKILL, in a run, in the
// finisher, on the win screen or in the middle of writing its save. The next launch over the same
// folder must read the save (nothing moved aside) with every bit of progress the game had one second
// of play before the kill: levels won, level progression, soft currency.
//
// FOAMLANE_KILLS sets the number of kills (default 50; `make soak` runs 1000), FOAMLANE_KILL_SEED the
// seed of the kill times (default: from the clock, printed).
#include "ProtocolClient.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Headless frames of 1/30 s: the save timer counts seconds, not frames, and levels go by twice as fast.
constexpr double kFrameTime = 1.0 / 30.0;
// The save is written a second after the last of a burst of changes, in the first frame after the timer
// runs out. Every change restarts the timer, and so does every scene load, which the state does not
// show: a payout on the win screen followed by the load of the next level is written a second after the
// load. Two timer lengths cover that.
constexpr int64_t kSaveWindowFrames = 2 * (static_cast<int64_t>(1.0 / kFrameTime) + 2);
// Commands in flight, so the game is never idle waiting for the next line when the kill comes.
constexpr int kCommandsInFlight = 16;

struct Progress {
    int64_t frame = 0;
    int64_t levelsWon = 0;
    int64_t levelProgression = 0;
    uint64_t softCurrency = 0;

    static Progress Of(const Json& state) {
        Progress p;
        p.frame = state.value("frame", int64_t{0});
        p.levelsWon = state.value("totalLevelDoneCount", int64_t{0});
        p.levelProgression = state.value("levelProgression", int64_t{0});
        p.softCurrency = state.value("softCurrency", uint64_t{0});
        return p;
    }
    bool SameAs(const Progress& other) const {
        return levelsWon == other.levelsWon && levelProgression == other.levelProgression &&
               softCurrency == other.softCurrency;
    }
    bool Covers(const Progress& other) const {
        return levelsWon >= other.levelsWon && levelProgression >= other.levelProgression &&
               softCurrency >= other.softCurrency;
    }
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << p.levelsWon << " levels won, progression " << p.levelProgression << ", " << p.softCurrency
               << " gems";
}

int64_t EnvOr(const char* name, int64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoll(text, nullptr, 10) : fallback;
}

class KillScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "foamlane-kill-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    std::vector<std::string> Args(int64_t seed) const {
        return {"--headless",         "--data-dir", dataDir.string(),          "--control", "-", "--seed",
                std::to_string(seed), "--frame-dt", std::to_string(kFrameTime)};
    }

    fs::path dataDir;
};

TEST_F(KillScenarioTest, RandomKillsNeverLoseMoreThanTheLastSecond) {
    const int64_t kills = EnvOr("FOAMLANE_KILLS", 50);
    const auto seed = static_cast<uint64_t>(
        EnvOr("FOAMLANE_KILL_SEED", std::chrono::system_clock::now().time_since_epoch().count()));
    SCOPED_TRACE("FOAMLANE_KILL_SEED=" + std::to_string(seed));
    std::mt19937_64 random(seed);
    // Kill times in wall-clock milliseconds after the bot starts: from the home screen to a few levels.
    std::uniform_int_distribution<int> killAfterMs(20, 1000);

    Progress required;     // what the save must hold at the next launch
    Progress lastInMemory; // what the game had last before the kill
    // The figures: kills after which the next launch had less than the game's last state (progress of
    // the last second, allowed), and the most levels such a kill took.
    int64_t killsLosingSomething = 0, levelsLostAtMost = 0;
    for (int64_t kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        ProtocolClient game;
        ASSERT_TRUE(game.Start(Args(static_cast<int64_t>(seed % 100000) + kill))) << game.lastError();
        ASSERT_EQ(game.Send({{"cmd", "frames"}, {"n", 2}})["ok"], true) << game.stderrText();
        const Json loadedState = game.Send({{"cmd", "state"}})["state"];
        const Progress loaded = Progress::Of(loadedState);
        ASSERT_TRUE(loaded.Covers(required)) << "the save holds " << loaded << ", the game had held "
                                             << required << " for a second before the kill";
        ASSERT_FALSE(fs::exists(dataDir / "product.sav.corrupt")) << "the save did not decode";
        ASSERT_TRUE(loadedState["notice"].is_null()) << loadedState["notice"];
        if (!loaded.Covers(lastInMemory)) {
            ++killsLosingSomething;
            levelsLostAtMost = std::max(levelsLostAtMost, lastInMemory.levelsWon - loaded.levelsWon);
        }
        ASSERT_EQ(game.Send({{"cmd", "autoplay"}, {"on", true}, {"screens", true}})["ok"], true);

        // Samples of the progress in memory, a quarter of a second of play apart, until the kill.
        std::vector<Progress> samples{loaded};
        int inFlight = 0;
        auto sendPair = [&] {
            game.WriteLine(R"({"cmd":"seconds","s":0.25})");
            game.WriteLine(R"({"cmd":"state"})");
            inFlight += 2;
        };
        auto takeAnswer = [&](const std::string& line) {
            --inFlight;
            Json answer = Json::parse(line, nullptr, false);
            if (answer.is_object() && answer.contains("state"))
                samples.push_back(Progress::Of(answer["state"]));
        };
        while (inFlight < kCommandsInFlight)
            sendPair();
        // Every fifth run is killed at a random moment after it has won a level, so levels are won
        // between the kills however slow the machine is (a level is saved only once it is won).
        const bool killAfterAWin = kill % 5 == 4;
        bool won = false;
        auto killAt = Clock::now() + std::chrono::milliseconds(killAfterMs(random));
        const auto giveUpAt = Clock::now() + std::chrono::minutes(3);
        while (Clock::now() < killAt || (killAfterAWin && !won)) {
            ASSERT_LT(Clock::now(), giveUpAt) << "the bot won no level in three minutes";
            if (killAfterAWin && !won && samples.back().levelsWon > loaded.levelsWon) {
                won = true;
                killAt = Clock::now() + std::chrono::milliseconds(killAfterMs(random));
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now());
            if (std::optional<std::string> line = game.ReadLine(std::max(left, std::chrono::milliseconds(1))))
                takeAnswer(*line);
            while (inFlight < kCommandsInFlight)
                sendPair();
        }
        game.Kill();
        // What the game answered before it died is still in the pipe.
        while (std::optional<std::string> line = game.ReadLine(std::chrono::milliseconds(200)))
            takeAnswer(*line);

        // What must be on disk: the last state that then stood unchanged for a whole save window before
        // the kill. A stream of changes (a payout counting up) keeps restarting the timer, so what it
        // brings is written only once it stops.
        lastInMemory = samples.back();
        required = samples.front();
        for (size_t i = 0; i < samples.size(); ++i)
            for (size_t j = i; j < samples.size() && samples[j].SameAs(samples[i]); ++j)
                if (samples[j].frame >= samples[i].frame + kSaveWindowFrames) {
                    required = samples[i];
                    break;
                }
    }

    // A last, clean launch reads everything up to the last second of the last run.
    ProtocolClient game;
    ASSERT_TRUE(game.Start(Args(1))) << game.lastError();
    game.Send({{"cmd", "frames"}, {"n", 2}});
    const Progress final = Progress::Of(game.Send({{"cmd", "state"}})["state"]);
    EXPECT_TRUE(final.Covers(required)) << final << " < " << required;
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.WaitExit(), 0) << game.stderrText();
    EXPECT_FALSE(fs::exists(dataDir / "product.sav.corrupt"));
    EXPECT_GT(final.levelsWon, 0) << "no level was won between the kills: the test proved nothing";
    std::cout << "kill test: " << kills << " kills, " << final.levelsWon << " levels won in all; "
              << killsLosingSomething << " kills took progress of their last second (at most "
              << levelsLostAtMost << " level), none took anything older; seed " << seed << "\n";
}

} // namespace
