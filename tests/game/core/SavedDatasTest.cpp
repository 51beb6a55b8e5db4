/*
 * Fixes the save format and the rules for reading and completing a record. ToSaveBytes puts the
 * record as compact JSON into a binary envelope, and ReadSaveBytes takes it out again; ReadJson
 * works on the bare text and Repair fills what a catalog needs. The expected bytes are literals
 * written by hand, so a change to a key, the key order or the number format shows up here as a
 * difference from existing saves. The later tests cover values that are hard to store, partial and
 * wrong input, and repair.
 */
#include "game/core/SavedDatas.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using game::SavedDatas;
using game::UnlockableContentData;
using game::UnlockableMultiContentData;

namespace {

// The envelope, written out from the file layout: serialization header (record 0x00, root id 1, header
// id -1, version 1.0), then the binary object string record (0x06, object id 1).
const std::string kEnvelopeStart("\x00"
                                 "\x01\x00\x00\x00"
                                 "\xFF\xFF\xFF\xFF"
                                 "\x01\x00\x00\x00"
                                 "\x00\x00\x00\x00"
                                 "\x06"
                                 "\x01\x00\x00\x00",
                                 22);
// Follows the text directly, with no terminator or padding between them, so the length prefix has
// to be exact.
const std::string kMessageEnd("\x0B");

// A record that was never saved: 922 bytes of text, length prefix 0x9A 0x07 (922 = 0x39A).
const std::string kFreshText =
    R"({"lastApplicationLaunchTime":0,"consecutiveDaysLaunches":0,"lastApplicationQuitTime":0,)"
    R"("firstApplicationLaunchTime":0,"sessionCount":0,"lifeTimeCollect":0,"rateboxShown":0,)"
    R"("fakeRVRetryUsed":false,"fakeRVclaimMultiplierUsed":false,"playerName":"","softCurrency":0,)"
    R"("hardCurrency":0,"keyCount":0,"levelGiftProgression":0,"levelGpeProgression":0,"progressionStepIndex":0,)"
    R"("gemUpgradeLevel":0,"finisherUpgradeLevel":0,"feverUpgradeLevel":0,"lastDailyGiftDate":0,)"
    R"("levelProgression":0,"postGameLevelDoneCount":0,"totalLevelDoneCount":0,"enviroProgression":0,)"
    R"("currentEnviro":0,"haveCompleteTutorial":false,"unlockableContentDataList":[],)"
    R"("unlockableMultiContentDataList":[],"missionUnlocked":false,"dayCount":0,"dailySessionSoftCurrencyGained":0,)"
    R"("missionCompletedCountProgression":0,"dailySessionLevelFinishedCount":0,"dailySessionFeverCount":0,)"
    R"("dailySessionHeadCleanedCount":0,"dailyMissionClaimeds":[],"dailyMissionCompleteds":[]})";
// The length goes out in groups of seven bits, lowest first, with the high bit set while more
// follow: 0x9A carries 26 and 0x07 carries 7, and 26 + 7 * 128 = 922.
const std::string kFreshLength("\x9A\x07");

// A played record: 1289 bytes of text, length prefix 0x89 0x0A (1289 = 0x509).
const std::string kPlayedText =
    R"({"lastApplicationLaunchTime":1700000000,"consecutiveDaysLaunches":3,"lastApplicationQuitTime":1700003600,)"
    R"("firstApplicationLaunchTime":1699000000,"sessionCount":12,"lifeTimeCollect":0,"rateboxShown":1,)"
    R"("fakeRVRetryUsed":true,"fakeRVclaimMultiplierUsed":false,"playerName":"Zo)"
    "\xC3\xA9"
    R"( \"Z\"","softCurrency":18446744073709551615,"hardCurrency":7,"keyCount":-1,)"
    R"("levelGiftProgression":0.75,"levelGpeProgression":0.1,"progressionStepIndex":2,"gemUpgradeLevel":4,)"
    R"("finisherUpgradeLevel":0,"feverUpgradeLevel":30,"lastDailyGiftDate":4294967295,"levelProgression":31,)"
    R"("postGameLevelDoneCount":2,"totalLevelDoneCount":33,"enviroProgression":0,"currentEnviro":0,)"
    R"("haveCompleteTutorial":true,"unlockableContentDataList":[{"currentUnlockableContentID":2,)"
    R"("unlockedContentList":[0,2]},{"currentUnlockableContentID":0,"unlockedContentList":[0]},)"
    R"({"currentUnlockableContentID":0,"unlockedContentList":[0]}],"unlockableMultiContentDataList":)"
    R"([{"currentlyEquippedMultiContentIDList":[0,1,4],"unlockedMultiContentList":[0,1,4]}],)"
    R"("missionUnlocked":true,"dayCount":9,"dailySessionSoftCurrencyGained":1234,)"
    R"("missionCompletedCountProgression":4,"dailySessionLevelFinishedCount":3,"dailySessionFeverCount":1,)"
    R"("dailySessionHeadCleanedCount":57,"dailyMissionClaimeds":[true,false,false],)"
    R"("dailyMissionCompleteds":[true,true,false]})";
// 0x89 carries 9 and 0x0A carries 10: 9 + 10 * 128 = 1289. The count is in bytes, so the two-byte
// letter in the player name counts twice.
const std::string kPlayedLength("\x89\x0A");

// The same record as kPlayedText, field for field; change both together, and the length prefix
// with them. Fields left out here, such as lifeTimeCollect and finisherUpgradeLevel, stand in the
// text with their fresh values.
SavedDatas PlayedRecord() {
    SavedDatas s;
    s.lastApplicationLaunchTime = 1700000000;
    s.consecutiveDaysLaunches = 3;
    s.lastApplicationQuitTime = 1700003600;
    s.firstApplicationLaunchTime = 1699000000;
    s.sessionCount = 12;
    s.rateboxShown = 1;
    s.fakeRVRetryUsed = true;
    s.playerName = "Zo\xC3\xA9 \"Z\"";
    // Far above 2^53, so a reader or writer that passed integers through a double would lose the
    // last digits.
    s.softCurrency = std::numeric_limits<uint64_t>::max();
    s.hardCurrency = 7;
    s.keyCount = -1;
    s.levelGiftProgression = 0.75f;
    // Has no exact binary form. The text expects the short 0.1, not the longer digits the value
    // shows when widened to double.
    s.levelGpeProgression = 0.1f;
    s.progressionStepIndex = 2;
    s.gemUpgradeLevel = 4;
    s.feverUpgradeLevel = 30;
    s.lastDailyGiftDate = std::numeric_limits<uint32_t>::max();
    s.levelProgression = 31;
    s.postGameLevelDoneCount = 2;
    s.totalLevelDoneCount = 33;
    s.haveCompleteTutorial = true;
    s.unlockableContentDataList = {{2, {0, 2}}, {0, {0}}, {0, {0}}};
    s.unlockableMultiContentDataList = {{{0, 1, 4}, {0, 1, 4}}};
    s.missionUnlocked = true;
    s.dayCount = 9;
    s.dailySessionSoftCurrencyGained = 1234;
    s.missionCompletedCountProgression = 4;
    s.dailySessionLevelFinishedCount = 3;
    s.dailySessionFeverCount = 1;
    s.dailySessionHeadCleanedCount = 57;
    s.dailyMissionClaimeds = {true, false, false};
    s.dailyMissionCompleteds = {true, true, false};
    return s;
}

// Compares floats by representation, because == treats -0.0f and 0.0f as equal and would hide a
// lost sign.
uint32_t Bits(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Reads into a fresh record, so what comes back was carried by the bytes. EXPECT is used because
// the ASSERT macros need a function that returns void; after a failed read the caller still gets a
// record to compare.
SavedDatas RoundTrip(const SavedDatas& record) {
    SavedDatas back;
    std::string error;
    EXPECT_TRUE(back.ReadSaveBytes(record.ToSaveBytes(), error)) << error;
    return back;
}

TEST(SavedDatasTest, WritesTheFileByteForByte) {
    // The sizes are checked first, so a slip in a literal is reported as such and not as a writer
    // that puts out wrong bytes.
    ASSERT_EQ(kFreshText.size(), 922u);
    ASSERT_EQ(kPlayedText.size(), 1289u);
    EXPECT_EQ(SavedDatas{}.ToSaveBytes(), kEnvelopeStart + kFreshLength + kFreshText + kMessageEnd);
    EXPECT_EQ(PlayedRecord().ToSaveBytes(), kEnvelopeStart + kPlayedLength + kPlayedText + kMessageEnd);
}

// Feeds the reader bytes that the writer did not make; a mistake shared by both would pass a round
// trip but not this.
TEST(SavedDatasTest, ReadsAHandWrittenFile) {
    SavedDatas record;
    std::string error;
    ASSERT_TRUE(record.ReadSaveBytes(kEnvelopeStart + kPlayedLength + kPlayedText + kMessageEnd, error))
        << error;
    EXPECT_EQ(record, PlayedRecord());
}

TEST(SavedDatasTest, HostilePlayerNamesRoundTrip) {
    // The fifth name would close the string and set softCurrency if its quotes were not escaped.
    // The name with a zero byte needs its explicit length of 10, or it would end after "nul". The
    // 20000-byte name brings the text to 20922 bytes, past the 16383 that two length bytes can
    // hold, so the prefix grows to three.
    const std::string names[] = {
        "",
        "\"",
        "\\",
        "\\\"",
        "\"}],\"softCurrency\":999999,\"x\":[{\"",
        std::string("nul\0inside", 10),
        "\x01\x02\x1F\x7F\t\n\r\b\f",
        "\xF0\x9F\xA6\xB7\xF0\x9F\x91\x91 emoji",
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xE2\x80\x8F rtl \xE2\x80\xA8 sep",
        "</script><!--",
        std::string(127, 'a'),
        std::string(128, 'b'),
        std::string(20000, 'c'),
    };
    for (const std::string& name : names) {
        SavedDatas record;
        record.playerName = name;
        EXPECT_EQ(RoundTrip(record).playerName, name) << name.size();
    }
    // Ill-formed UTF-8 cannot be stored as JSON text; it is written as U+FFFD and loads as such.
    SavedDatas record;
    // The literal is split because a hex escape takes every hex digit after it, and "b" is one.
    record.playerName = "a\xFF"
                        "b";
    EXPECT_EQ(RoundTrip(record).playerName, "a\xEF\xBF\xBD"
                                            "b");
}

TEST(SavedDatasTest, FloatsRoundTripToTheSameBits) {
    // Covers values without a short decimal form, both zeros, and the ends of the range.
    // denorm_min would come back as 0 if subnormals were flushed, and 16777217 is already rounded
    // to 16777216 by the compiler, as a float has 24 significant bits.
    const float values[] = {0.1f,
                            1e-7f,
                            3.4e38f,
                            -0.0f,
                            0.0f,
                            1.0f / 3.0f,
                            0.3f,
                            123456.79f,
                            16777217.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::max()};
    for (float value : values) {
        SavedDatas record;
        record.levelGiftProgression = value;
        // The negated value goes through the second field, so each row tests both signs.
        record.levelGpeProgression = -value;
        SavedDatas back = RoundTrip(record);
        EXPECT_EQ(Bits(back.levelGiftProgression), Bits(value)) << value;
        EXPECT_EQ(Bits(back.levelGpeProgression), Bits(-value)) << value;
    }
}

TEST(SavedDatasTest, ReadingTakesKnownKeysAndKeepsTheRest) {
    SavedDatas record;
    // Set beforehand to tell "kept" from "reset": sessionCount is absent from the text, while the
    // name and the claimed list are given as null, which also keeps them.
    record.sessionCount = 5;
    record.playerName = "KEPT";
    record.dailyMissionClaimeds = {true};
    std::string error;
    ASSERT_TRUE(
        record.ReadJson(R"({"softCurrency":250,"futureField":{"deep":[1,{"x":null}]},"playerName":null,)"
                        R"("dailyMissionClaimeds":null,"levelGiftProgression":2,)"
                        R"("unlockableContentDataList":[{"currentUnlockableContentID":3},{}],)"
                        R"("unlockableMultiContentDataList":[{"unlockedMultiContentList":[5]}]})",
                        error))
        << error;
    EXPECT_EQ(record.softCurrency, 250u);
    EXPECT_EQ(record.sessionCount, 5u);
    EXPECT_EQ(record.playerName, "KEPT");
    EXPECT_EQ(record.dailyMissionClaimeds, std::vector<bool>{true});
    EXPECT_EQ(record.levelGiftProgression, 2.0f);
    // Entries start fresh: keys absent from an entry keep the fresh entry's values.
    ASSERT_EQ(record.unlockableContentDataList.size(), 2u);
    EXPECT_EQ(record.unlockableContentDataList[0], (UnlockableContentData{3, {0}}));
    EXPECT_EQ(record.unlockableContentDataList[1], UnlockableContentData{});
    ASSERT_EQ(record.unlockableMultiContentDataList.size(), 1u);
    // The equipped list is absent and stays at the fresh [0, 1]; the unlocked list is present and
    // replaces the fresh one instead of adding to it.
    EXPECT_EQ(record.unlockableMultiContentDataList[0], (UnlockableMultiContentData{{0, 1}, {5}}));
}

TEST(SavedDatasTest, ReadingFailsWholeOnAWrongValueAndNamesItsPath) {
    // The path names the keys and zero-based indexes down to the bad value, with "/" for the root.
    // Numbers are not converted or clamped: 4294967296 and 2147483648 are each one past their
    // type's maximum. Null, accepted above for a string or a list, is an error for a float.
    const std::pair<const char*, const char*> cases[] = {
        {R"([1,2])", "/: expected an object"},
        {R"({"softCurrency":"100"})", "/softCurrency: expected an unsigned 64-bit integer"},
        {R"({"softCurrency":-1})", "/softCurrency: expected an unsigned 64-bit integer"},
        {R"({"sessionCount":4294967296})", "/sessionCount: expected an unsigned 32-bit integer"},
        {R"({"keyCount":2147483648})", "/keyCount: expected a 32-bit integer"},
        {R"({"keyCount":1.5})", "/keyCount: expected a 32-bit integer"},
        {R"({"missionUnlocked":1})", "/missionUnlocked: expected true or false"},
        {R"({"levelGiftProgression":null})", "/levelGiftProgression: expected a finite number"},
        {R"({"playerName":7})", "/playerName: expected a string"},
        {R"({"dailyMissionClaimeds":[true,0]})", "/dailyMissionClaimeds/1: expected true or false"},
        {R"({"unlockableContentDataList":[{},7]})", "/unlockableContentDataList/1: expected an object"},
        {R"({"unlockableContentDataList":[{"unlockedContentList":[0,"1"]}]})",
         "/unlockableContentDataList/0/unlockedContentList/1: expected a 32-bit integer"},
        {R"({"unlockableMultiContentDataList":{}})", "/unlockableMultiContentDataList: expected an array"},
    };
    for (auto [text, expected] : cases) {
        SavedDatas record;
        // A marker that differs from the fresh 0, so a read that cleared the record before failing
        // would be noticed.
        record.softCurrency = 77;
        std::string error;
        EXPECT_FALSE(record.ReadJson(text, error)) << text;
        EXPECT_EQ(error, expected) << text;
        EXPECT_EQ(record.softCurrency, 77u) << "a failed read must not change the record: " << text;
    }
}

TEST(SavedDatasTest, RepairCompletesARecordAgainstTheCatalog) {
    struct Case {
        const char* what;
        SavedDatas before;
        // The number of entries the single-choice and the multi-choice list must reach; Repair
        // takes them as plain counts.
        size_t types, multiTypes;
        SavedDatas after;
    };
    auto make = [](auto edit) {
        SavedDatas s;
        edit(s);
        return s;
    };
    // What Repair makes of a fresh record for three single-choice types and one multi-choice type.
    // The rows start from it and change one thing, so a difference points at one rule.
    auto complete = [](SavedDatas& s) {
        s.playerName = "PLAYER";
        s.unlockableContentDataList = {{}, {}, {}};
        s.unlockableMultiContentDataList = {{}};
        s.dailyMissionClaimeds = {false, false, false};
        s.dailyMissionCompleteds = {false, false, false};
    };
    const Case cases[] = {
        {"first launch", SavedDatas{}, 3, 1, make(complete)},
        {"complete record unchanged", make(complete), 3, 1, make(complete)},
        {"unlocked multi list [3] gets 0 then 1; equipped list kept", make([&](SavedDatas& s) {
             complete(s);
             s.unlockableMultiContentDataList = {{{2}, {3}}};
         }),
         3, 1, make([&](SavedDatas& s) {
             complete(s);
             // The missing 0 and 1 are appended in that order and the existing 3 stays in front.
             // The equipped 2 is kept although it is not in the unlocked list.
             s.unlockableMultiContentDataList = {{{2}, {3, 0, 1}}};
         })},
        {"empty equipped list stays empty", make([&](SavedDatas& s) {
             complete(s);
             s.unlockableMultiContentDataList = {{{}, {1}}};
         }),
         3, 1, make([&](SavedDatas& s) {
             complete(s);
             s.unlockableMultiContentDataList = {{{}, {1, 0}}};
         })},
        {"two entries grow to four, choices kept", make([&](SavedDatas& s) {
             complete(s);
             s.unlockableContentDataList = {{2, {0, 2}}, {1, {1}}};
         }),
         4, 1, make([&](SavedDatas& s) {
             complete(s);
             // The second entry keeps [1] without gaining a 0: a single-choice list is filled when
             // it is empty, unlike the multi-choice one. The two new entries are fresh.
             s.unlockableContentDataList = {{2, {0, 2}}, {1, {1}}, {}, {}};
         })},
        {"empty unlocked list becomes [0], equipped id kept", make([&](SavedDatas& s) {
             complete(s);
             s.unlockableContentDataList[1] = {5, {}};
         }),
         3, 1, make([&](SavedDatas& s) {
             complete(s);
             s.unlockableContentDataList[1] = {5, {0}};
         })},
        {"longer lists are never shortened", make([&](SavedDatas& s) {
             complete(s);
             s.unlockableContentDataList.resize(5);
             s.dailyMissionClaimeds = {true, true, true, true};
             s.dailyMissionCompleteds = {true};
         }),
         3, 1, make([&](SavedDatas& s) {
             complete(s);
             s.unlockableContentDataList.resize(5);
             // Three is a minimum, so four flags stay four, while the single true below is padded
             // with false and keeps its place.
             s.dailyMissionClaimeds = {true, true, true, true};
             s.dailyMissionCompleteds = {true, false, false};
         })},
        {"a name is kept", make([&](SavedDatas& s) { s.playerName = "Ana"; }), 3, 1, make([&](SavedDatas& s) {
             // Must come before the name is set, since it writes "PLAYER" over it.
             complete(s);
             s.playerName = "Ana";
         })},
    };
    for (const Case& c : cases) {
        // Repair edits in place and the table is const, so each row works on a copy.
        SavedDatas record = c.before;
        record.Repair(c.types, c.multiTypes);
        EXPECT_EQ(record, c.after) << c.what;
    }
}

} // namespace
