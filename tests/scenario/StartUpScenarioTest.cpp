// Start-up of the real binary: the save file a first launch leaves, recovery from a broken save, the
// launch clock across two launches, data-file faults, and the simulated video commands.
#include "ProtocolClient.h"
#include "SaveFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Passed to the game as --clock, so times in the save can be compared with exact values. It leaves
// 6400 seconds to UTC midnight, so the tests' launches at kClock + 60 fall on the same UTC day,
// and kClock + 86400 falls on the next.
constexpr int64_t kClock = 1700000000; // 2023-11-14 22:13:20 UTC

// Binary mode keeps each byte as stored, which the exact comparisons of saves rely on. A file that
// can't be opened gives an empty string, not an error, so a caller that needs the file to exist
// has to check for that itself.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using save_file::SaveText;

// Gives each test its own temporary folder, so no save carries over from one test to another;
// launches within a test share dataDir and so continue from the same save. The usual order is
// LaunchAndQuit, which returns once the process has exited, then SavedRecord, which reads what
// that process left.
class StartUpScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string and holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "foamlane-startup-XXXXXX").string();
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, which
        // then finds an empty folder path and has nothing to remove.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Only named, not created: a first launch meets a data folder that does not exist, and a
        // test that plants a save must create the folder first.
        dataDir = folder / "data";
    }
    void TearDown() override {
        // The error_code overload reports a failed removal without throwing, so cleanup trouble
        // does not turn into a test failure.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    std::vector<std::string> Args(int64_t clock, std::vector<std::string> extra = {}) const {
        std::vector<std::string> args = {"--headless", "--data-dir", dataDir.string(),     "--control",
                                         "-",          "--clock",    std::to_string(clock)};
        // Extra options go after the common ones, for example {"--ads", "never"} ends up behind
        // the clock value.
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // One launch: `frames` frames, then the protocol's quit; the last state snapshot before it.
    Json LaunchAndQuit(int64_t clock, int frames = 120) {
        ProtocolClient game;
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value
        // and so can't be used in a function that returns Json.
        EXPECT_TRUE(game.Start(Args(clock))) << game.lastError();
        EXPECT_EQ(game.Send({{"cmd", "frames"}, {"n", frames}})["ok"], true) << game.stderrText();
        // The state has to be asked for before quit, as the process answers nothing once it has
        // gone.
        Json state = game.Send({{"cmd", "state"}})["state"];
        // Compares the whole answer, so an additional field beside "ok" fails as well.
        EXPECT_EQ(game.Send({{"cmd", "quit"}}), Json::parse(R"({"ok":true})"));
        // Waiting for the exit means the save is complete when the caller reads it, and that a
        // following launch does not share the folder with a process still running.
        EXPECT_EQ(game.WaitExit(), 0) << game.stderrText();
        return state;
    }
    // Goes from file bytes through SaveText to JSON text, then parses that. A missing file shows
    // up here as a failed expectation, since the empty text does not parse.
    OrderedJson SavedRecord() {
        std::string text = SaveText(ReadBytes(dataDir / "product.sav"));
        // The last argument turns parse exceptions off: bad text gives a discarded value, which
        // the next check reports together with the text.
        OrderedJson record = OrderedJson::parse(text, nullptr, false);
        EXPECT_FALSE(record.is_discarded()) << text;
        // ordered_json keeps keys in the order they were read, so dumping gives back the same text
        // only if the save had no extra whitespace. The plain json type would sort the keys and
        // break this comparison.
        EXPECT_EQ(record.dump(), text) << "compact JSON, keys in the record's order";
        return record;
    }
    // A copy of the authored data with one file replaced.
    fs::path ContentWith(const std::string& file, const std::string& text) {
        // The copy always goes to the same path and fs::copy throws on files that already exist
        // there, so a caller must remove the folder before calling this again in the same test.
        fs::path content = folder / "content";
        fs::copy(FOAMLANE_DATA_DIR, content, fs::copy_options::recursive);
        // The temporary stream closes at the end of the statement, so the new text is on disk
        // before a process is pointed at the folder.
        std::ofstream(content / file, std::ios::trunc) << text;
        return content;
    }

    fs::path folder;
    fs::path dataDir;
};

TEST_F(StartUpScenarioTest, AFirstLaunchLeavesAFreshSaveInTheSaveFormat) {
    Json state = LaunchAndQuit(kClock);
    EXPECT_EQ(state["softCurrency"], 0);
    EXPECT_EQ(state["dayCount"], 1);
    // The first level waits behind the home screen for the play button.
    EXPECT_EQ(state["panel"], "MainPanel") << "the main scene opens the home screen";
    EXPECT_EQ(state["gameState"], "InMenu");

    OrderedJson record = SavedRecord();
    std::vector<std::string> keys;
    for (const auto& item : record.items())
        keys.push_back(item.key());
    // Vector equality checks order and count as well as names: adding, dropping or moving a field
    // in the save record fails here until this list is changed to match.
    const std::vector<std::string> expectedKeys = {"lastApplicationLaunchTime",
                                                   "consecutiveDaysLaunches",
                                                   "lastApplicationQuitTime",
                                                   "firstApplicationLaunchTime",
                                                   "sessionCount",
                                                   "lifeTimeCollect",
                                                   "rateboxShown",
                                                   "fakeRVRetryUsed",
                                                   "fakeRVclaimMultiplierUsed",
                                                   "playerName",
                                                   "softCurrency",
                                                   "hardCurrency",
                                                   "keyCount",
                                                   "levelGiftProgression",
                                                   "levelGpeProgression",
                                                   "progressionStepIndex",
                                                   "gemUpgradeLevel",
                                                   "finisherUpgradeLevel",
                                                   "feverUpgradeLevel",
                                                   "lastDailyGiftDate",
                                                   "levelProgression",
                                                   "postGameLevelDoneCount",
                                                   "totalLevelDoneCount",
                                                   "enviroProgression",
                                                   "currentEnviro",
                                                   "haveCompleteTutorial",
                                                   "unlockableContentDataList",
                                                   "unlockableMultiContentDataList",
                                                   "missionUnlocked",
                                                   "dayCount",
                                                   "dailySessionSoftCurrencyGained",
                                                   "missionCompletedCountProgression",
                                                   "dailySessionLevelFinishedCount",
                                                   "dailySessionFeverCount",
                                                   "dailySessionHeadCleanedCount",
                                                   "dailyMissionClaimeds",
                                                   "dailyMissionCompleteds"};
    EXPECT_EQ(keys, expectedKeys);

    // The launch clock: first launch now, never resumed, quit two seconds of play later, a new day.
    EXPECT_EQ(record["firstApplicationLaunchTime"], kClock);
    EXPECT_EQ(record["lastApplicationLaunchTime"], 0);
    // The game's time advances with the frames it runs: the default 120 frames at 60 a second make
    // 2 seconds, hence 1700000002, however long the test really took.
    EXPECT_EQ(record["lastApplicationQuitTime"], kClock + 2);
    EXPECT_EQ(record["consecutiveDaysLaunches"], 1);
    EXPECT_EQ(record["dayCount"], 1);
    EXPECT_EQ(record["sessionCount"], 1);
    EXPECT_EQ(record["playerName"], "PLAYER");
    EXPECT_EQ(record["softCurrency"], 0);
    EXPECT_EQ(record["hardCurrency"], 0);
    EXPECT_EQ(record["dailyMissionClaimeds"], OrderedJson::parse("[false,false,false]"));
    EXPECT_EQ(record["dailyMissionCompleteds"], OrderedJson::parse("[false,false,false]"));

    // Repaired collection lists: every type owns its current item; multi-equip items are owned too.
    ASSERT_FALSE(record["unlockableContentDataList"].empty());
    // The check above that the list is not empty matters, because this loop would otherwise pass
    // without having looked at anything.
    for (const auto& entry : record["unlockableContentDataList"]) {
        const auto& owned = entry["unlockedContentList"];
        EXPECT_NE(std::find(owned.begin(), owned.end(), entry["currentUnlockableContentID"]), owned.end())
            << entry;
    }
    for (const auto& entry : record["unlockableMultiContentDataList"]) {
        const auto& owned = entry["unlockedMultiContentList"];
        ASSERT_FALSE(entry["currentlyEquippedMultiContentIDList"].empty()) << entry;
        for (const auto& id : entry["currentlyEquippedMultiContentIDList"])
            EXPECT_NE(std::find(owned.begin(), owned.end(), id), owned.end()) << entry;
    }
}

TEST_F(StartUpScenarioTest, ALaunchTheNextDayCountsTheSessionAndTheDay) {
    LaunchAndQuit(kClock);
    // The second launch uses the same dataDir and so loads the first one's save. 86400 seconds is
    // one day, which moves dayCount from 1 to 2 while firstApplicationLaunchTime stays at kClock.
    Json state = LaunchAndQuit(kClock + 86400);
    EXPECT_EQ(state["dayCount"], 2);
    OrderedJson record = SavedRecord();
    EXPECT_EQ(record["sessionCount"], 2);
    EXPECT_EQ(record["dayCount"], 2);
    EXPECT_EQ(record["firstApplicationLaunchTime"], kClock);
    EXPECT_EQ(record["lastApplicationQuitTime"], kClock + 86400 + 2);
}

TEST_F(StartUpScenarioTest, AGarbageSaveIsReplacedByAValidOne) {
    // An output stream does not create missing folders, so without this the garbage would never be
    // written and the launch would be an ordinary first one.
    fs::create_directories(dataDir);
    std::ofstream(dataDir / "product.sav", std::ios::binary) << "this is not a save \x01\x02\x03";
    Json state = LaunchAndQuit(kClock);
    EXPECT_EQ(state["softCurrency"], 0);
    OrderedJson record = SavedRecord();
    EXPECT_EQ(record["sessionCount"], 1) << "play started from a fresh record";
    EXPECT_EQ(record["playerName"], "PLAYER");
}

// The unreadable save is kept beside the new one as product.sav.corrupt, and the home screen tells the
// player once: for a few seconds in the first launch, not in the next.
TEST_F(StartUpScenarioTest, AnUnreadableSaveIsMovedAsideAndThePlayerToldOnce) {
    fs::create_directories(dataDir);
    const std::string garbage = "this is not a save \x01\x02\x03";
    std::ofstream(dataDir / "product.sav", std::ios::binary) << garbage;
    {
        ProtocolClient game;
        ASSERT_TRUE(game.Start(Args(kClock))) << game.lastError();
        // 90 frames are 1.5 seconds, early enough for the notice to be still showing; the 8
        // seconds sent further down take it past its end.
        game.Send({{"cmd", "frames"}, {"n", 90}});
        Json state = game.Send({{"cmd", "state"}})["state"];
        EXPECT_EQ(state["panel"], "MainPanel");
        ASSERT_TRUE(state["notice"].is_string()) << state.dump();
        EXPECT_NE(state["notice"].get<std::string>().find("DAMAGED"), std::string::npos) << state["notice"];
        game.Send({{"cmd", "seconds"}, {"s", 8}});
        EXPECT_TRUE(game.Send({{"cmd", "state"}})["state"]["notice"].is_null()) << "the notice goes away";
        EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(game.WaitExit(), 0) << game.stderrText();
    }
    // The file set aside must hold the original bytes unchanged, so whatever was in the damaged
    // save can still be examined.
    EXPECT_EQ(ReadBytes(dataDir / "product.sav.corrupt"), garbage);
    EXPECT_EQ(SavedRecord()["sessionCount"], 1);

    // This launch finds the valid save written by the first one, so it has no damage to report and
    // must leave the .corrupt file as it is.
    Json state = LaunchAndQuit(kClock + 60, 90);
    EXPECT_TRUE(state["notice"].is_null()) << "told once: " << state.dump();
    EXPECT_EQ(SavedRecord()["sessionCount"], 2) << "the new save loads";
    EXPECT_EQ(ReadBytes(dataDir / "product.sav.corrupt"), garbage);
}

// An authored file of the game's data with one value changed, as text.
std::string Edited(const std::string& file, const std::string& pointer, const OrderedJson& value) {
    OrderedJson document = OrderedJson::parse(ReadBytes(fs::path(FOAMLANE_DATA_DIR) / file));
    // The pointer is a JSON path with indexes from zero: "/mainstreamLevels/2" is the third entry.
    // Indexing this way creates a missing object key instead of failing, so a misspelt path would
    // add a value and leave the intended one untouched.
    document[OrderedJson::json_pointer(pointer)] = value;
    return document.dump(2);
}

TEST_F(StartUpScenarioTest, ABadDataFileStopsTheLaunchWithExitCodeTwo) {
    struct Case {
        std::string file;
        std::string text;
        std::string message;
    };
    // Builds 100000 steps, 50 times the 2000 that the expected message allows.
    std::string longLevel = "{\"steps\": [";
    for (int i = 0; i < 100000; ++i)
        longLevel += std::string(i ? "," : "") + "{\"gpeType\": \"NormalHead\"}";
    longLevel += "]}";
    std::string config = ReadBytes(fs::path(FOAMLANE_DATA_DIR) / "config.json");
    // 1e39 is valid JSON and fits a double, but the largest 32-bit float is about 3.4e38, so the
    // file parses and the range check has to refuse it.
    const std::string hugeNumber =
        config.replace(config.find("\"toothPasteMax\": 10.0"), 22, "\"toothPasteMax\": 1e39");
    // Each row replaces one file and leaves the rest as authored. The message is searched for as a
    // fragment of the error output: file name, JSON path of the bad value, then what was expected
    // there.
    const Case cases[] = {
        {"config.json", "{\"application\": [", "config.json: /: expected JSON text"},
        {"catalog.json", "{}", "catalog.json: /"},
        {"levels/level_03.json", "{\"steps\": [{\"gpeType\": \"Bogus\"}]}",
         "level_03.json: /steps/0/gpeType: expected one of"},
        {"levels/level_04.json", Edited("levels/level_04.json", "/gameSpeed", -3),
         "level_04.json: /gameSpeed: expected a speed from 0 (drawn at random) to 100"},
        {"levels/level_05.json", longLevel, "level_05.json: /steps: expected an array of at most 2000 steps"},
        {"config.json", hugeNumber,
         "config.json: /game/toothPasteMax: expected a number within the range of a 32-bit float"},
        {"config.json", Edited("config.json", "/game/gemCollectedPerHeadCleaned", -5),
         "config.json: /game/gemCollectedPerHeadCleaned: expected a count from 0 to 1000000"},
        {"config.json", Edited("config.json", "/game/gemUpgradeMaxLevel", -1),
         "config.json: /game/gemUpgradeMaxLevel: expected a count from 0 to 10000"},
        {"config.json", Edited("config.json", "/game/colorMultiplier", OrderedJson::array()),
         "config.json: /game/colorMultiplier: expected a non-empty array of colours"},
        {"catalog.json", Edited("catalog.json", "/mainstreamLevels/2", "../../../../etc/passwd"),
         "catalog.json: /mainstreamLevels/2: expected a level file path inside the data folder"},
        {"catalog.json", Edited("catalog.json", "/mainstreamLevels/6", "levels/level_99.json"),
         "catalog.json: /mainstreamLevels/6: expected the path of a level file that exists "
         "(levels/level_99.json: no such file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.message);
        fs::path content = ContentWith(c.file, c.text);
        // No protocol client drives these runs; the frame limit makes a launch that wrongly
        // accepts the data end by itself with another exit code.
        ProtocolClient::Result run = ProtocolClient::RunToEnd(
            {"--headless", "--data-dir", dataDir.string(), "--content", content.string(), "--frames", "5"});
        EXPECT_EQ(run.exitCode, 2);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(run.err.rfind("foamlane: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
        // All cases share dataDir, so this also shows that no earlier case left a save behind.
        EXPECT_FALSE(fs::exists(dataDir / "product.sav"));
        // Clears the path for the next case's copy.
        fs::remove_all(content);
    }
}

// Under a file-size limit smaller than the save, writing it fails instead of the signal killing the
// game mid-save: the old save stays as it was, no temporary file is left, the failure is logged and
// the game quits normally.
TEST_F(StartUpScenarioTest, AFileSizeLimitFailsTheSaveWithoutEndingTheGame) {
    LaunchAndQuit(kClock);
    const std::string before = ReadBytes(dataDir / "product.sav");
    // The shell's limit counts in blocks of 512 or 1024 bytes, depending on the shell, so a save
    // above 1024 bytes exceeds one block either way.
    ASSERT_GT(before.size(), 1024u) << "the limit below must be smaller than the save";

    ProtocolClient game("/bin/sh");
    // The first argument after the script becomes $0, here the game binary, and the rest become
    // "$@". exec replaces the shell with the game, which keeps the limit, the pipes and the
    // process id, so the exit code awaited below is the game's own.
    std::vector<std::string> args = {"-c", "ulimit -f 1; exec \"$0\" \"$@\"",
                                     ProtocolClient::DefaultBinary()};
    for (const std::string& arg : Args(kClock + 60))
        args.push_back(arg);
    ASSERT_TRUE(game.Start(args)) << game.lastError();
    EXPECT_EQ(game.Send({{"cmd", "frames"}, {"n", 60}})["ok"], true) << game.stderrText();
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.WaitExit(), 0) << game.stderrText();
    EXPECT_NE(game.stderrText().find("save failed"), std::string::npos) << game.stderrText();
    EXPECT_EQ(ReadBytes(dataDir / "product.sav"), before);
    EXPECT_FALSE(fs::exists(dataDir / "product.sav.tmp"));
}

// The leave-game popup ends a controlled session at once: the process exits after the click's answer
// without waiting for another command.
TEST_F(StartUpScenarioTest, LeavingFromThePopupEndsAControlledSession) {
    ProtocolClient game;
    ASSERT_TRUE(game.Start(Args(kClock))) << game.lastError();
    game.Send({{"cmd", "frames"}, {"n", 120}});
    EXPECT_EQ(game.Send({{"cmd", "key"}, {"key", "Escape"}})["ok"], true);
    // Gives the popup a second of frames after the key press before its button is clicked.
    game.Send({{"cmd", "frames"}, {"n", 60}});
    Json clicked = game.Send({{"cmd", "click"}, {"button", "LeaveGamePopup_acceptButton"}});
    ASSERT_EQ(clicked["ok"], true) << clicked << game.stderrText();
    // Nothing more is sent and standard input stays open.
    EXPECT_EQ(game.WaitExit(std::chrono::milliseconds(5000)), 0) << "still running: " << game.stderrText();
    EXPECT_TRUE(fs::exists(dataDir / "product.sav")) << "the quit saved";
}

TEST_F(StartUpScenarioTest, VideoCommandsSwitchTheSourceAndRefuseWithoutAVideo) {
    ProtocolClient game;
    ASSERT_TRUE(game.Start(Args(kClock, {"--ads", "never"}))) << game.lastError();
    EXPECT_EQ(game.Send({{"cmd", "frames"}, {"n", 90}})["ok"], true);
    // The refusals below depend on this: with a video on screen, complete and skip would have
    // something to act on.
    EXPECT_EQ(game.Send({{"cmd", "state"}})["state"]["videoShown"], false);

    Json none = game.Send({{"cmd", "video"}, {"result", "complete"}});
    EXPECT_EQ(none["ok"], false);
    EXPECT_EQ(none["error"], "video: no video is shown");
    EXPECT_EQ(game.Send({{"cmd", "video"}, {"result", "skip"}})["ok"], false);
    EXPECT_EQ(game.Send({{"cmd", "ads"}})["ok"], false) << "nothing to switch";
    // The value must be a boolean; a string such as "yes" is refused, not converted.
    EXPECT_EQ(game.Send({{"cmd", "ads"}, {"ready", "yes"}})["ok"], false);
    // Both switches may come in one command, and the next line shows that one alone is enough.
    EXPECT_EQ(game.Send({{"cmd", "ads"}, {"ready", true}, {"network", false}}),
              Json::parse(R"({"ok":true})"));
    EXPECT_EQ(game.Send({{"cmd", "ads"}, {"network", true}}), Json::parse(R"({"ok":true})"));
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.WaitExit(), 0) << game.stderrText();
}

TEST_F(StartUpScenarioTest, TheEngineShowcaseStaysReachable) {
    // The frame limit ends the showcase, as no client is there to send quit.
    ProtocolClient::Result run = ProtocolClient::RunToEnd(
        {"--headless", "--data-dir", dataDir.string(), "--showcase", "--frames", "10"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(dataDir / "product.sav")) << "the game did not run";
}

} // namespace
