// Recorded runs of the real binary: a level the bot wins with --autoplay, and a protocol session of
// clicks, touches, a watched video, a pause and a jump of the clock, each recorded with --record and
// played again with --replay into a fresh data folder, end with the same state and the same save files
// byte for byte (the protocol session gives the very same answers too). A replay that does not end the
// same says where; a file from another version, or a damaged or truncated one, stops with exit 2 and
// one line.
#include "ProtocolClient.h"
#include "support/MissingOnThisMachine.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class ReplayScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "foamlane-replay-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    ProtocolClient::Result Replay(const fs::path& file, const fs::path& dataDir) {
        return ProtocolClient::RunToEnd(
            {"--headless", "--data-dir", dataDir.string(), "--replay", file.string()}, {},
            ProtocolClient::Milliseconds(120000));
    }

    // The recording's end line, as JSON.
    static Json EndOf(const fs::path& file) {
        const std::vector<std::string> lines = Lines(ReadAll(file));
        return lines.empty() ? Json() : Json::parse(lines.back(), nullptr, false)["end"];
    }

    // Replays `file` into a new folder and checks it ends as recorded, with the recorded save files.
    void ExpectSameEnd(const fs::path& file, const fs::path& recordedData, const std::string& name) {
        const fs::path replayData = folder / (name + "-replayed");
        const ProtocolClient::Result replay = Replay(file, replayData);
        EXPECT_EQ(replay.exitCode, 0) << replay.err;
        EXPECT_NE(replay.err.find("the same end as recorded"), std::string::npos) << replay.err;
        for (const char* save : {"product.sav", "preferences.json"}) {
            ASSERT_TRUE(fs::exists(recordedData / save)) << save;
            EXPECT_EQ(ReadAll(replayData / save), ReadAll(recordedData / save)) << save << " differs";
        }
    }

    fs::path folder;
};

TEST_F(ReplayScenarioTest, AnAutoplayedLevelReplaysToTheSameStateAndSave) {
    const fs::path file = folder / "autoplay.jsonl";
    const fs::path data = folder / "autoplay";
    const ProtocolClient::Result recorded =
        ProtocolClient::RunToEnd({"--headless", "--data-dir", data.string(), "--seed", "29", "--autoplay",
                                  "1", "--record", file.string()},
                                 {}, ProtocolClient::Milliseconds(120000));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const Json end = EndOf(file);
    ASSERT_TRUE(end.is_object()) << "no end line";
    ASSERT_EQ(end["state"]["totalLevelDoneCount"], 1) << end["state"].dump();

    ExpectSameEnd(file, data, "autoplay");

    // The check is real: an end the run does not reach is reported, field by field and file by file, and
    // so is the first checkpoint of the random draws the run does not pass.
    std::vector<std::string> lines = Lines(ReadAll(file));
    bool checkChanged = false;
    for (std::string& line : lines) {
        Json entry = Json::parse(line);
        if (entry.contains("check") && entry["f"] == 600) {
            entry["check"] = "0123456789abcdef";
            line = entry.dump();
            checkChanged = true;
        }
    }
    ASSERT_TRUE(checkChanged) << "no checkpoint at frame 600";
    Json changed = Json::parse(lines.back());
    changed["end"]["state"]["softCurrency"] = end["state"]["softCurrency"].get<int>() + 1;
    changed["end"]["data"]["product.sav"] = "AAAA";
    lines.back() = changed.dump();
    const fs::path tampered = folder / "tampered.jsonl";
    WriteAll(tampered, Joined(lines));
    const ProtocolClient::Result replay = Replay(tampered, folder / "tampered");
    EXPECT_EQ(replay.exitCode, 1) << replay.err;
    EXPECT_NE(replay.err.find("diverged: state.softCurrency is"), std::string::npos) << replay.err;
    EXPECT_NE(replay.err.find("diverged: product.sav differs"), std::string::npos) << replay.err;
    EXPECT_NE(replay.err.find("diverged: the random draws differ from the recording's by frame 600"),
              std::string::npos)
        << replay.err;
}

TEST_F(ReplayScenarioTest, AProtocolSessionReplaysWithTheSameAnswersStateAndSave) {
    const fs::path file = folder / "session.jsonl";
    const fs::path data = folder / "session";
    std::vector<Json> answers;
    {
        ProtocolClient game;
        ASSERT_TRUE(
            game.Start({"--headless", "--data-dir", data.string(), "--control", "-", "--seed", "8", "--clock",
                        "1767225600", "--remote", "FastProgression=1", "--record", file.string()}))
            << game.lastError();
        auto send = [&](const Json& command) {
            const Json answer = game.Send(command);
            answers.push_back(answer);
            return answer;
        };
        auto runUntil = [&](const std::function<bool()>& done, double seconds) {
            for (double t = 0; t < seconds; t += 0.5) {
                if (done())
                    return true;
                send({{"cmd", "seconds"}, {"s", 0.5}});
            }
            return done();
        };
        auto state = [&] { return send({{"cmd", "state"}})["state"]; };
        auto click = [&](const char* button) {
            return send({{"cmd", "click"}, {"button", button}})["ok"] == true;
        };
        // Two levels: the first paid through the free gauge, the second through the gauge for a video.
        for (const char* collect : {"WinPanel_FakeRVMultiplyCollectBtn", "WinPanel_RVMultiplyCollectBtn"}) {
            SCOPED_TRACE(collect);
            ASSERT_TRUE(runUntil([&] { return click("MainPanel_startButton"); }, 15)) << state().dump();
            // A few touches of our own at the start of the run, then the bot plays it out.
            send({{"cmd", "touch"}, {"phase", "down"}, {"x", 0.5}, {"y", 0.75}});
            send({{"cmd", "seconds"}, {"s", 0.5}});
            send({{"cmd", "touch"}, {"phase", "move"}, {"x", 0.35}, {"y", 0.75}});
            send({{"cmd", "seconds"}, {"s", 0.5}});
            send({{"cmd", "touch"}, {"phase", "up"}, {"x", 0.35}, {"y", 0.75}});
            send({{"cmd", "autoplay"}, {"on", true}});
            ASSERT_TRUE(runUntil([&] { return state()["winPanel"].is_object(); }, 240)) << state().dump();
            send({{"cmd", "autoplay"}, {"on", false}});
            send({{"cmd", "pause"}});
            send({{"cmd", "frames"}, {"n", 20}});
            send({{"cmd", "resume"}});
            // The element popup that fast progression brings goes first.
            ASSERT_TRUE(runUntil([&] { return click("GpeUnlockPopup_continueBtn") || click(collect); }, 30))
                << state().dump();
            runUntil([&] { return click(collect); }, 30);
            if (std::string(collect) == "WinPanel_RVMultiplyCollectBtn") {
                ASSERT_TRUE(runUntil([&] { return state()["videoShown"] == true; }, 5));
                send({{"cmd", "video"}, {"result", "complete"}});
            }
            ASSERT_TRUE(runUntil(
                [&] {
                    click("ItemUnlockPopup_ShopType_NoThanksBtn");
                    click("RevealedBonusCardPanel_continueBtn");
                    const Json now = state();
                    return now["panel"] == "MainPanel" && now["popup"].is_null();
                },
                20))
                << state().dump();
        }
        send({{"cmd", "seconds"}, {"s", 3}});
        send({{"cmd", "clock"}, {"advance", 90000}});
        send({{"cmd", "seconds"}, {"s", 2}});
        state();
        send({{"cmd", "quit"}});
        ASSERT_EQ(game.WaitExit(), 0) << game.stderrText();
    }
    ASSERT_TRUE(EndOf(file).is_object()) << "no end line";

    ExpectSameEnd(file, data, "session");
    const ProtocolClient::Result replay = Replay(file, folder / "session-again");
    std::vector<Json> replayed;
    for (const std::string& line : Lines(replay.out))
        replayed.push_back(Json::parse(line, nullptr, false));
    EXPECT_EQ(replayed, answers) << "a replayed session answers every command as it did";

    // A command that took other time than recorded: the replay names the first line that came late.
    std::vector<std::string> lines = Lines(ReadAll(file));
    // The first `seconds` line, and the protocol line after it: the first to come at another frame.
    size_t seconds = 0, late = 0;
    for (size_t i = 1; i < lines.size() && seconds == 0; ++i) {
        const Json entry = Json::parse(lines[i]);
        if (!entry.contains("cmd"))
            continue;
        ++late;
        if (Json::parse(entry["cmd"].get<std::string>()).value("cmd", "") == "seconds")
            seconds = i;
    }
    ASSERT_GT(seconds, 0u) << "no seconds command";
    ++late;
    Json entry = Json::parse(lines[seconds]);
    entry["cmd"] = Json{{"cmd", "seconds"}, {"s", 5}}.dump();
    lines[seconds] = entry.dump();
    WriteAll(folder / "longer.jsonl", Joined(lines));
    const ProtocolClient::Result longer = Replay(folder / "longer.jsonl", folder / "longer");
    EXPECT_EQ(longer.exitCode, 1) << longer.err;
    EXPECT_NE(longer.err.find("protocol line " + std::to_string(late) + " came after"), std::string::npos)
        << longer.err;
}

// In a window every frame has its own time; the recording keeps them, so the run replays without one.
// (A GL test: the window needs the offscreen driver's context.)
TEST_F(ReplayScenarioTest, AWindowRecordingReplaysHeadlessGlTest) {
    const fs::path file = folder / "window.jsonl";
    const fs::path data = folder / "window";
    const ProtocolClient::Result recorded = ProtocolClient::RunToEnd(
        {"--data-dir", data.string(), "--window", "360x640", "--frames", "150", "--record", file.string()},
        {}, ProtocolClient::Milliseconds(120000));
    // The window did not open: the header (written once the platform is up) is missing.
    if (recorded.exitCode == 1 && ReadAll(file).empty())
        FOAMLANE_MISSING_ON_THIS_MACHINE("a window through SDL's offscreen driver: " + recorded.err);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    int frameTimes = 0;
    for (const std::string& line : Lines(ReadAll(file)))
        frameTimes += line.find("\"dt\"") != std::string::npos;
    EXPECT_GT(frameTimes, 1) << "a window's frame times vary";
    ExpectSameEnd(file, data, "window");
}

TEST_F(ReplayScenarioTest, AReplayFromAnotherVersionSaysSoAndStops) {
    const fs::path file = folder / "frames.jsonl";
    ASSERT_EQ(ProtocolClient::RunToEnd({"--headless", "--data-dir", (folder / "frames").string(), "--frames",
                                        "5", "--record", file.string()})
                  .exitCode,
              0);
    std::vector<std::string> lines = Lines(ReadAll(file));
    Json header = Json::parse(lines.front());
    const std::string ours = header["version"];
    header["version"] = "0.0.1-older";
    lines.front() = header.dump();
    WriteAll(file, Joined(lines));

    const ProtocolClient::Result replay = Replay(file, folder / "replayed");
    EXPECT_EQ(replay.exitCode, 2);
    EXPECT_NE(replay.err.find("recorded by foamlane 0.0.1-older; this is foamlane " + ours),
              std::string::npos)
        << replay.err;
    EXPECT_FALSE(fs::exists(folder / "replayed" / "product.sav")) << "nothing ran";
}

// Every way a file can be broken: exit 2, one line that says what, no run.
TEST_F(ReplayScenarioTest, DamagedOrTruncatedFilesStopWithOneLine) {
    const fs::path good = folder / "good.jsonl";
    WriteAll(folder / "no-commands.txt", "");
    ASSERT_EQ(
        ProtocolClient::RunToEnd({"--headless", "--data-dir", (folder / "recorded").string(), "--script",
                                  (folder / "no-commands.txt").string(), "--record", good.string()})
            .exitCode,
        0);
    // A recording with a few lines of each kind, written by hand after the real header.
    const std::vector<std::string> real = Lines(ReadAll(good));
    ASSERT_GE(real.size(), 2u);
    const std::string header = real.front();
    Json end = Json::parse(real.back());
    auto withEnd = [&](std::vector<std::string> body, int64_t lines) {
        Json e = end;
        e["end"]["lines"] = lines;
        std::vector<std::string> all{header};
        all.insert(all.end(), body.begin(), body.end());
        all.push_back(e.dump());
        return Joined(all);
    };
    auto headerWith = [&](const std::function<void(Json&)>& change) {
        Json h = Json::parse(header);
        change(h);
        return h.dump() + "\n" + end.dump() + "\n";
    };
    const std::string goodText = ReadAll(good);

    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"empty", "", "not a foamlane replay (the file is empty)"},
        {"not json", "hello\n", "not a foamlane replay"},
        {"another kind of file", "{\"cmd\":\"frames\",\"n\":3}\n", "not a foamlane replay"},
        {"cut in the middle of a line", goodText.substr(0, goodText.size() - 9),
         "truncated: the last line breaks off"},
        {"no end line", header + "\n{\"f\":0,\"dt\":0.02}\n", "truncated: no end line after line 2"},
        {"a line went missing", withEnd({"{\"f\":0,\"dt\":0.02}"}, 2),
         "the end line counts 2 lines of input"},
        {"a line that is not JSON", withEnd({"{\"f\":0,\"dt\":0.02}", "{\"f\":1,"}, 2),
         ":3: damaged: the line is not a JSON object"},
        {"frames out of order", withEnd({"{\"f\":4,\"dt\":0.02}", "{\"f\":2,\"cmd\":\"{}\"}"}, 2),
         ":3: damaged: frame 2 after frame 4"},
        {"an input line without its fields", withEnd({"{\"f\":0,\"in\":\"down\",\"x\":1}"}, 1),
         ":2: damaged: an input line without the fields of its kind"},
        {"a line of no known kind", withEnd({"{\"f\":0,\"jump\":true}"}, 1),
         ":2: damaged: not a line of a replay"},
        {"a window event of no known kind", withEnd({"{\"f\":0,\"window\":\"shaken\"}"}, 1),
         ":2: damaged: 'window' must be"},
        {"input after the last frame",
         withEnd({"{\"f\":999999,\"in\":\"key\",\"key\":\"W\",\"down\":true}"}, 1),
         "damaged: input for frame 999999"},
        {"lines after the end", goodText + "{\"f\":0,\"dt\":0.02}\n", "damaged: lines after the end line"},
        {"a newer format", headerWith([](Json& h) { h["format"] = 2; }),
         "replay format 2 where this build reads format 1"},
        {"a seed that is not a number", headerWith([](Json& h) { h["seed"] = "x"; }),
         "damaged header: 'seed'"},
        {"a save that is not base64", headerWith([](Json& h) { h["data"]["product.sav"] = "%%%"; }),
         "damaged header: 'data'"},
        {"an unknown save file", headerWith([](Json& h) { h["data"]["../escape"] = "AAAA"; }),
         "damaged header: 'data'"},
        {"other content", headerWith([](Json& h) { h["content"]["config.json"] = "0000000000000000"; }),
         "recorded with other data: config.json differs"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / ("case" + std::to_string(++n) + ".jsonl");
        WriteAll(file, c.text);
        const ProtocolClient::Result replay = Replay(file, folder / ("case" + std::to_string(n)));
        EXPECT_EQ(replay.exitCode, 2) << replay.err;
        EXPECT_NE(replay.err.find(c.message), std::string::npos) << replay.err;
        EXPECT_EQ(Lines(replay.err).size(), 1u) << replay.err;
    }

    // The file decides the run: options that would change it are refused, and so is a missing file.
    const ProtocolClient::Result withSeed =
        ProtocolClient::RunToEnd({"--replay", good.string(), "--seed", "3"});
    EXPECT_EQ(withSeed.exitCode, 2);
    EXPECT_NE(withSeed.err.find("--replay: cannot be used together with --seed"), std::string::npos)
        << withSeed.err;
    const ProtocolClient::Result missing =
        ProtocolClient::RunToEnd({"--headless", "--replay", (folder / "nowhere.jsonl").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

} // namespace
