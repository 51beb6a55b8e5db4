/*
 * Checks how the game configuration is read from JSON, adjusted by remote values and used in the
 * upgrade formulas. Read fills the settings from a DataReader, keeps code defaults for absent
 * optional keys and throws a DataFileError for bad data, while LoadFromFile hands the error back.
 * Inititialize then asks a lookup function for remote text, sets the feature switches from it and
 * from the test version, and notifies listeners once. The failure cases each alter one value of
 * the authored file and compare the whole message.
 */
#include "game/core/GameConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/TempFolder.h"
#include "game/core/DataReader.h"

#include <gtest/gtest.h>
#include <map>

using namespace game;
using testing_support::TempFolder;

namespace {

const std::filesystem::path kDataFolder = std::filesystem::path(FOAMLANE_DATA_DIR);

// Parsing anew on each call gives every test and table case its own document to edit.
engine::FloatJson AuthoredConfig() {
    engine::FloatJson document;
    DataReader::Open(kDataFolder / "config.json", document);
    return document;
}

TEST(GameConfigTest, TheAuthoredConfigurationLoads) {
    GameConfig config;
    auto error = config.LoadFromFile(kDataFolder / "config.json");
    ASSERT_FALSE(error) << error->Message();
    EXPECT_EQ(config.application.targetFrameRate, 60);
    // Only the presence of entries is checked here, so their contents can be tuned without
    // touching this test.
    EXPECT_FALSE(config.game.textReward.empty());
    EXPECT_FALSE(config.game.colorMultiplier.empty());
}

TEST(GameConfigTest, AbsentOptionalKeysKeepTheCodeDefaults) {
    engine::FloatJson document = AuthoredConfig();
    for (const char* key : {"noThankBtnApparitionDelay", "gemUpgradeIncrease", "priceUpgradeBase",
                            "levelPerEnviro", "useUpgraders", "fastProgression"})
        document["game"].erase(key);
    document["application"].erase("version");
    // One key is changed instead of removed, to show that values which are present still replace
    // the defaults.
    document["game"]["toothPasteMax"] = 12.5f;

    GameConfig config;
    config.Read(DataReader("config.json", document));
    // Exact comparison works here because the default and the expected value come from the same
    // float literal with no arithmetic in between.
    EXPECT_EQ(config.game.noThankBtnApparitionDelay, 4.0f);
    EXPECT_EQ(config.game.gemUpgradeIncrease, 0.1f);
    EXPECT_EQ(config.game.priceUpgradeBase, 100u);
    EXPECT_EQ(config.game.levelPerEnviro, 5);
    EXPECT_TRUE(config.game.useUpgraders);
    EXPECT_EQ(config.game.fastProgression, "0");
    EXPECT_EQ(config.application.version, "1.0");
    EXPECT_EQ(config.game.toothPasteMax, 12.5f);
}

TEST(GameConfigTest, RemoteOverridesSwitchOnForTheExactValueOne) {
    struct Case {
        int32_t abVersion;
        const char* fast;
        const char* shuffle;
        bool upgraders, revealedCard, isFast, shuffled;
    };
    // Versions 0 to 3 cover the four combinations: upgraders are on for 2 and 3, the revealed card
    // for 1 and 3. Other versions turn both off. Taking the low two bits would not do, since -1
    // has both set and would switch both on.
    const Case cases[] = {
        {0, "1", "1", false, false, true, true},   {1, "true", "", false, true, false, false},
        {2, "01", "0", true, false, false, false}, {3, "", "1 ", true, true, false, false},
        {4, " 1", "1", false, false, false, true}, {-1, "1", "yes", false, false, true, false},
    };
    for (const Case& c : cases) {
        GameConfig config;
        config.game.abVersionSept21 = c.abVersion;
        std::map<std::string, std::string> remote{{"FastProgression", c.fast},
                                                  {"BonusCardsShuffle", c.shuffle}};
        // Indexing the map adds an empty string for a name it lacks, so this lookup also answers
        // unknown keys with empty text.
        config.Inititialize([&](std::string_view key) { return remote[std::string(key)]; });
        EXPECT_TRUE(config.isInitialized);
        EXPECT_EQ(config.game.useUpgraders, c.upgraders) << c.abVersion;
        EXPECT_EQ(config.game.useRevealedCardBonus, c.revealedCard) << c.abVersion;
        // The text is compared as it stands, without trimming or number parsing, so "01" and " 1"
        // leave the switch off.
        EXPECT_EQ(config.game.isFastProgression, c.isFast) << c.fast;
        // The received text is kept even when it does not switch the feature on.
        EXPECT_EQ(config.game.fastProgression, c.fast);
        EXPECT_EQ(config.game.areBonusCardsShuffled, c.shuffled) << c.shuffle;
        EXPECT_EQ(config.game.bonusCardsShuffle, c.shuffle);
    }
    // Unknown keys answer empty: both switches off.
    GameConfig config;
    // Starting from true shows that an empty answer actively turns the switch off and does not
    // merely leave it as it was.
    config.game.isFastProgression = true;
    config.Inititialize([](std::string_view) { return std::string(); });
    EXPECT_FALSE(config.game.isFastProgression);
    EXPECT_FALSE(config.game.areBonusCardsShuffled);
}

TEST(GameConfigTest, InitializedListenersAreCalledOnceThenDropped) {
    GameConfig config;
    engine::Log::SetCapture(true);
    int calls = 0;
    // The check inside the listener fixes the order: isInitialized has to be set before listeners
    // are called, because they may read it.
    config.onInitialized.AddCallable([&] {
        ++calls;
        EXPECT_TRUE(config.isInitialized);
    });
    // An empty lookup is accepted, so the configuration can be initialized with no remote source
    // at all.
    config.Inititialize({});
    config.Inititialize({});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(config.onInitialized.Empty());
    auto log = engine::Log::DrainCaptured();
    engine::Log::SetCapture(false);
    // Two log lines show that the second call did run, so the single listener call comes from the
    // list being emptied and not from an early return.
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnRemoteSettingsUpdate()"), 2);
}

TEST(GameConfigTest, UpgradeFormulas) {
    GameSettings s;
    // The price is the base times the level plus one: 100 * 1 = 100 at level 0 and 100 * 30 = 3000
    // at level 29.
    EXPECT_EQ(s.GetUpgradePrice(0), 100u);
    EXPECT_EQ(s.GetUpgradePrice(1), 200u);
    EXPECT_EQ(s.GetUpgradePrice(29), 3000u);
    // The level is widened with its sign, then the arithmetic wraps as unsigned 64-bit.
    EXPECT_EQ(s.GetUpgradePrice(-1), 0u);
    // Here 100 * (-2 + 1) is -100, which as an unsigned 64-bit number is 2^64 - 100.
    EXPECT_EQ(s.GetUpgradePrice(-2), 18446744073709551516ull);
    EXPECT_EQ(s.GetGemUpgradeValue(0), 1.0f);
    EXPECT_EQ(s.GetGemUpgradeValue(1), 1.1f);
    // The expected value repeats the multiplication and addition in float and in the same order,
    // because the comparison is exact and other grouping could change the last bit.
    EXPECT_EQ(s.GetGemUpgradeValue(3), 0.1f * 3.0f + 1.0f);
    EXPECT_EQ(s.GetFeverUpgradeValue(0), 1.0f);
    EXPECT_EQ(s.GetFeverUpgradeValue(2), 1.0f + 0.02f);
    EXPECT_EQ(s.GetFinisherUpgradeValue(5), 0.01f * 5.0f + 1.0f);
    // The shown value enlarges only the bonus part tenfold: level 5 really gives about 1.05 but is
    // displayed as about 1.5.
    EXPECT_EQ(s.GetFinisherUpgradeShownValue(5), (0.01f * 5.0f) * 10.0f + 1.0f);
}

TEST(GameConfigTest, BadDataNamesTheFileThePathAndWhatWasExpected) {
    struct Case {
        const char* what;
        void (*edit)(engine::FloatJson&);
        const char* message;
    };
    // Numbers outside a range are refused and not clamped, and the message states the limits. A
    // line break inside a key is written as \x0A in the path, so every message stays on a single
    // line.
    const Case cases[] = {
        {"missing section", [](engine::FloatJson& d) { d.erase("game"); },
         "config.json: /game: expected a value (required)"},
        {"missing required value", [](engine::FloatJson& d) { d["game"].erase("textReward"); },
         "config.json: /game/textReward: expected a value (required)"},
        {"wrong type", [](engine::FloatJson& d) { d["application"]["targetFrameRate"] = "60"; },
         "config.json: /application/targetFrameRate: expected a 32-bit integer"},
        {"frame rate of zero", [](engine::FloatJson& d) { d["application"]["targetFrameRate"] = 0; },
         "config.json: /application/targetFrameRate: expected a frame rate of at least 1"},
        {"negative price", [](engine::FloatJson& d) { d["game"]["priceUpgradeBase"] = -5; },
         "config.json: /game/priceUpgradeBase: expected an unsigned 64-bit integer"},
        {"bad colour", [](engine::FloatJson& d) { d["game"]["colorMultiplier"][2] = "#12345G"; },
         "config.json: /game/colorMultiplier/2: expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b] / "
         "[r, g, b, a] in 0..1)"},
        {"bad combo text", [](engine::FloatJson& d) { d["game"]["textReward"][1].erase("rewardText"); },
         "config.json: /game/textReward/1/rewardText: expected a value (required)"},
        {"curve keys out of order",
         [](engine::FloatJson& d) {
             // The second key has time 0.2 after a first key at 0.5. In the reported path, 1 is
             // the key and 0 its time, the first of its four numbers.
             d["game"]["decelerationSpeed"] = engine::FloatJson::parse("[[0.5,1,0,0],[0.2,0,0,0]]");
         },
         "config.json: /game/decelerationSpeed/1/0: expected a key time not before the previous key's"},
        {"material without colour",
         [](engine::FloatJson& d) { d["game"]["cleanTeethMaterial"].erase("color"); },
         "config.json: /game/cleanTeethMaterial/color: expected a value (required)"},
        {"vector of two",
         [](engine::FloatJson& d) {
             // The braces build a JSON array of two numbers, one short of a vector.
             d["game"]["punchToothbrushOnImpactValue"] = {1, 2};
         },
         "config.json: /game/punchToothbrushOnImpactValue: expected a 3-vector [x, y, z]"},
        {"negative gems per head", [](engine::FloatJson& d) { d["game"]["gemCollectedPerHeadCleaned"] = -5; },
         "config.json: /game/gemCollectedPerHeadCleaned: expected a count from 0 to 1000000"},
        {"negative upgrade cap", [](engine::FloatJson& d) { d["game"]["gemUpgradeMaxLevel"] = -1; },
         "config.json: /game/gemUpgradeMaxLevel: expected a count from 0 to 10000"},
        {"brush speed of zero", [](engine::FloatJson& d) { d["game"]["m_ToothBrushMoveSpeed"] = 0; },
         "config.json: /game/m_ToothBrushMoveSpeed: expected a speed above 0 and at most 1000"},
        {"negative track speed", [](engine::FloatJson& d) { d["game"]["gpeSpeedMaxLvl20"] = -6.0; },
         "config.json: /game/gpeSpeedMaxLvl20: expected a speed above 0 and at most 1000"},
        {"negative duration", [](engine::FloatJson& d) { d["game"]["timeInFeverMode"] = -1.0; },
         "config.json: /game/timeInFeverMode: expected a duration in seconds from 0 to 3600"},
        {"drop rate above one", [](engine::FloatJson& d) { d["game"]["bonusCardItemDropRate"] = 1.5; },
         "config.json: /game/bonusCardItemDropRate: expected a rate from 0 to 1"},
        {"line break in a key",
         [](engine::FloatJson& d) { d["game"]["cleanTeethMaterial"]["floats"]["_Rim\nStrength"] = "x"; },
         "config.json: /game/cleanTeethMaterial/floats/_Rim\\x0AStrength: expected a finite number"},
        {"no multiplier colours",
         [](engine::FloatJson& d) { d["game"]["colorMultiplier"] = engine::FloatJson::array(); },
         "config.json: /game/colorMultiplier: expected a non-empty array of colours"},
    };
    for (const Case& c : cases) {
        // A new document and a new configuration for each case keep one edit from causing the
        // error of the next.
        engine::FloatJson document = AuthoredConfig();
        c.edit(document);
        GameConfig config;
        try {
            config.Read(DataReader("config.json", document));
            ADD_FAILURE() << c.what << ": no error";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.Message(), c.message) << c.what;
        }
    }
}

TEST(GameConfigTest, UnreadableFilesAreReportedAndLeaveTheConfigurationAlone) {
    TempFolder folder;
    // The stray comma is the 19th character of the second line, which is the position the expected
    // message reports.
    TempFolder::WriteFile(folder / "config.json", "{\n  \"application\": {,\n}");
    // The value 1e39 would fit a double but exceeds the largest 32-bit float, about 3.4e38, so it
    // fails while the text is being parsed.
    TempFolder::WriteFile(folder / "huge.json", R"({"game": {"textReward": [{"comboCount": 1e39}]}})");
    // Messages from LoadFromFile begin with the full path it was given. A file that is absent or
    // is not JSON has no inner location, so the path shown is the root.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder / "huge.json", (folder / "huge.json").string() +
                                   ": /game/textReward/0/comboCount: expected a number within the range of "
                                   "a 32-bit float (number overflow parsing '1e39')"},
        {folder / "absent.json",
         (folder / "absent.json").string() + ": /: expected a readable file (no such file)"},
        {folder / "config.json", (folder / "config.json").string() +
                                     ": /: expected JSON text (parse error at line 2, column 19: syntax "
                                     "error while parsing object key - "
                                     "unexpected ','; expected string literal)"},
    };
    for (const auto& [file, message] : cases) {
        GameConfig config;
        // A value set beforehand must survive the failed load, so a caller can report the error
        // and carry on with the settings it had.
        config.game.toothPasteMax = 99.0f;
        auto error = config.LoadFromFile(file);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Message(), message);
        EXPECT_EQ(config.game.toothPasteMax, 99.0f);
    }
}

} // namespace
