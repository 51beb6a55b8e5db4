// Daily missions end to end on the real binary, headless: from a fresh save the bot plays the levels
// and the screens until the missions have unlocked and one of them is claimed; the claim pays the
// mission's reward, and the balance and the claimed slot come back from the save after a restart.
#include "ProtocolClient.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Gives the test a folder of its own under the system's temporary directory. Both launches of the
// game use it, so the second one reads what the first one saved.
class MissionsScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "foamlane-missions-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the writable buffer of
        // the string.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a failed removal cannot fail the test.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_F(MissionsScenarioTest, TheBotPlaysUntilAMissionIsClaimedAndTheSaveKeepsThePayment) {
    uint64_t balance = 0;
    // Stays -1 until a claim is seen; it ends the step loop and later picks the slot to check
    // after the restart.
    int claimedSlot = -1;
    {
        // The inner block destroys this client before the second launch opens the same folder.
        ProtocolClient game;
        ASSERT_TRUE(
            game.Start({"--headless", "--data-dir", folder.string(), "--control", "-", "--seed", "5"}))
            << game.lastError();
        ASSERT_EQ(game.Send({{"cmd", "autoplay"}, {"on", true}, {"screens", true}})["ok"], true)
            << game.stderrText();
        Json previous = game.Send({{"cmd", "state"}})["state"];
        // Half-second steps; at each new claim, the balance moved by the mission's reward.
        for (int step = 0; step < 4000 && claimedSlot < 0; ++step) {
            // At most 4000 steps of 0.5 s, so 2000 s of play, before the test gives up.
            ASSERT_EQ(game.Send({{"cmd", "seconds"}, {"s", 0.5}})["ok"], true) << game.stderrText();
            const Json now = game.Send({{"cmd", "state"}})["state"];
            if (now["missions"].is_object() && previous["missions"].is_object()) {
                for (int slot = 0; slot < 3; ++slot) {
                    const Json& was = previous["missions"]["slots"][slot];
                    const Json& is = now["missions"]["slots"][slot];
                    // Only the change from unclaimed to claimed between two samples counts,
                    // because the balance is compared over just that step.
                    if (!is.is_object() || !was.is_object() || was["claimed"] == true ||
                        is["claimed"] != true)
                        continue;
                    claimedSlot = slot;
                    EXPECT_EQ(is["completed"], true) << "the bot claims completed missions only";
                    EXPECT_GE(is["current"].get<int>(), is["target"].get<int>());
                    EXPECT_EQ(now["panel"], "MissionPanel");
                    // The values are unsigned: a balance that fell would wrap to a huge difference
                    // and fail too.
                    EXPECT_EQ(now["softCurrency"].get<uint64_t>() - previous["softCurrency"].get<uint64_t>(),
                              is["reward"].get<uint64_t>())
                        << now.dump();
                    EXPECT_EQ(now["missions"]["chestProgress"],
                              previous["missions"]["chestProgress"].get<int>() + 1);
                }
            }
            // Also runs after the step with the claim, so the checks below the loop read the state
            // that shows it.
            previous = now;
        }
        ASSERT_GE(claimedSlot, 0) << "no mission was claimed: " << previous.dump();
        EXPECT_EQ(previous["missionUnlocked"], true);
        EXPECT_GE(previous["totalLevelDoneCount"].get<int>(), 5);
        balance = previous["softCurrency"].get<uint64_t>();
        EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(game.WaitExit(), 0) << game.stderrText();
    }
    // Started without the bot, so no play changes the balance before it is compared.
    ProtocolClient again;
    ASSERT_TRUE(again.Start({"--headless", "--data-dir", folder.string(), "--control", "-"}))
        << again.lastError();
    ASSERT_EQ(again.Send({{"cmd", "frames"}, {"n", 10}})["ok"], true) << again.stderrText();
    const Json state = again.Send({{"cmd", "state"}})["state"];
    EXPECT_EQ(state["softCurrency"].get<uint64_t>(), balance);
    EXPECT_EQ(state["missions"]["slots"][claimedSlot]["claimed"], true) << state.dump();
    EXPECT_EQ(again.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(again.WaitExit(), 0) << again.stderrText();
}

} // namespace
