// A headless run skips work only the screen shows (particle motion, eye aiming, mesh streams, the icon
// atlas's pixels). The real binary plays the same seed and clock twice, with those shortcuts and with
// FOAMLANE_KEEP_VISUAL_WORK=1: the bot's ten levels leave byte-identical saves, preferences and event
// logs, and the protocol's state reads the same at every step of a shorter session.
#include "ProtocolClient.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kKeepVisualWork = "FOAMLANE_KEEP_VISUAL_WORK";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets the switch for the children started while it lives.
class KeepVisualWork {
public:
    explicit KeepVisualWork(bool keep) {
        if (keep)
            ::setenv(kKeepVisualWork, "1", 1);
        else
            ::unsetenv(kKeepVisualWork);
    }
    ~KeepVisualWork() { ::unsetenv(kKeepVisualWork); }
    KeepVisualWork(const KeepVisualWork&) = delete;
    KeepVisualWork& operator=(const KeepVisualWork&) = delete;
};

class HeadlessShortcutsScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "foamlane-shortcuts-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // A fresh data folder for one run.
    fs::path Folder(const std::string& name) {
        fs::path folder = root / name;
        fs::create_directories(folder);
        return folder;
    }

    // A fixed seed and a settable clock: timestamps in the save and the log come from game time.
    static std::vector<std::string> Args(const fs::path& folder) {
        return {"--headless", "--seed", "7", "--clock", "1798000000", "--data-dir", folder.string()};
    }

    fs::path root;
};

TEST_F(HeadlessShortcutsScenarioTest, TenAutoplayedLevelsLeaveTheSameSaveAndEventLog) {
    const char* kFiles[] = {"product.sav", "preferences.json", "analytics.jsonl"};
    std::vector<std::string> outputs[2];
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "visual work kept" : "headless shortcuts");
        const fs::path folder = Folder(keep ? "kept" : "shortcuts");
        std::vector<std::string> args = Args(folder);
        args.insert(args.end(), {"--autoplay", "10"});
        ProtocolClient::Result run;
        {
            KeepVisualWork env(keep);
            run = ProtocolClient::RunToEnd(args, {}, std::chrono::milliseconds(300000));
        }
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_NE(run.err.find("autoplay: won 10 levels"), std::string::npos) << run.err;
        for (const char* file : kFiles) {
            outputs[keep].push_back(ReadAll(folder / file));
            EXPECT_FALSE(outputs[keep].back().empty()) << file;
        }
    }
    for (size_t i = 0; i < std::size(kFiles); ++i)
        EXPECT_TRUE(outputs[0][i] == outputs[1][i]) << kFiles[i] << " differs between the two runs";
    // The log holds the ten wins, so the comparison covered them.
    size_t wins = 0;
    for (size_t at = 0; (at = outputs[0][2].find("\"status\":\"complete\"", at)) != std::string::npos; ++at)
        ++wins;
    EXPECT_EQ(wins, 10u);
}

TEST_F(HeadlessShortcutsScenarioTest, ProtocolStateReadsTheSameAtEveryStep) {
    std::vector<Json> states[2];
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "visual work kept" : "headless shortcuts");
        KeepVisualWork env(keep);
        ProtocolClient game;
        std::vector<std::string> args = Args(Folder(keep ? "kept" : "shortcuts"));
        args.insert(args.end(), {"--control", "-"});
        ASSERT_TRUE(game.Start(args)) << game.lastError();
        ASSERT_EQ(game.Send({{"cmd", "autoplay"}, {"on", true}, {"screens", true}})["ok"], true)
            << game.stderrText();
        // Two minutes of game time in two-second steps: two levels and the screens around them.
        for (int step = 0; step < 60; ++step) {
            ASSERT_EQ(game.Send({{"cmd", "seconds"}, {"s", 2}})["ok"], true) << game.stderrText();
            Json state = game.Send({{"cmd", "state"}})["state"];
            ASSERT_TRUE(state.is_object()) << game.stderrText();
            states[keep].push_back(state);
        }
        EXPECT_GE(states[keep].back()["totalLevelDoneCount"].get<int>(), 2) << states[keep].back().dump();
        EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(game.WaitExit(), 0) << game.stderrText();
    }
    ASSERT_EQ(states[0].size(), states[1].size());
    for (size_t i = 0; i < states[0].size(); ++i)
        ASSERT_EQ(states[0][i], states[1][i]) << "step " << i;
}

} // namespace
