/*
 * Checks how settings from a JSON file combine with overrides given one key at a time. LoadText
 * writes its text over the same temporary file and loads it, so a test can reload as often as it
 * likes. Each load replaces what the previous file gave, while overrides outlive every load and
 * win over the file.
 */
#include "engine/platform/RemoteSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

using engine::RemoteSettings;
using testing_support::TempFolder;

namespace {

class RemoteSettingsTest : public ::testing::Test {
protected:
    void LoadText(std::string_view text) {
        TempFolder::WriteFile(file, text);
        settings.LoadFile(file);
    }

    TempFolder folder;
    std::filesystem::path file = folder / RemoteSettings::kFileName;
    RemoteSettings settings;
};

TEST_F(RemoteSettingsTest, CommandLineWinsOverTheFileWhateverTheOrder) {
    settings.SetOverride("FastProgression", "0");
    LoadText(R"({"FastProgression":"1","BonusCardsShuffle":"1"})");
    settings.SetOverride("Extra", "a");
    settings.SetOverride("Extra", "b");

    EXPECT_EQ(settings.GetString("FastProgression"), "0");
    EXPECT_EQ(settings.GetString("BonusCardsShuffle"), "1");
    EXPECT_EQ(settings.GetString("Extra"), "b") << "a later --remote for the same key replaces it";
    // An absent key reads as an empty string rather than an error; HasKey is what reports the
    // absence.
    EXPECT_EQ(settings.GetString("Absent"), "");
    EXPECT_FALSE(settings.HasKey("Absent"));

    // Reading the file again keeps the command line on top.
    LoadText(R"({"FastProgression":"1"})");
    EXPECT_EQ(settings.GetString("FastProgression"), "0");
    EXPECT_FALSE(settings.HasKey("BonusCardsShuffle")) << "a reload replaces the file's values";
}

TEST_F(RemoteSettingsTest, FileValuesOfOtherTypesAreSkippedAndWholeNumbersReadAsText) {
    engine::Log::SetCapture(true);
    // Drops lines captured earlier, so the count below belongs to this load alone.
    engine::Log::DrainCaptured();
    LoadText(R"({"FastProgression":1,"BonusCardsShuffle":true,"Ratio":0.5,"Name":"x"})");
    std::vector<std::string> log = engine::Log::DrainCaptured();
    // Capture ends before the checks, so a failed ASSERT cannot leave it on for later tests.
    engine::Log::SetCapture(false);

    EXPECT_EQ(settings.GetString("FastProgression"), "1");
    EXPECT_FALSE(settings.HasKey("BonusCardsShuffle"));
    EXPECT_FALSE(settings.HasKey("Ratio"));
    EXPECT_EQ(settings.GetString("Name"), "x");
    // One message each for the boolean and the fraction; the whole number 1 becomes "1" without
    // one.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("/BonusCardsShuffle: expected a string"), std::string::npos) << log[0];
}

TEST_F(RemoteSettingsTest, ABrokenOrMissingFileGivesNoValues) {
    // In turn: JSON cut short, an array instead of an object, an empty file and a bare null.
    for (std::string_view text : {"{\"FastProgression\":", "[\"FastProgression\"]", "", "null"}) {
        settings.SetOverride("Kept", "1");
        // A good load comes first, so the bad one has to clear a value and not merely fail to add
        // one.
        LoadText(R"({"FastProgression":"1"})");
        LoadText(text);
        EXPECT_FALSE(settings.HasKey("FastProgression")) << text;
        EXPECT_EQ(settings.GetString("Kept"), "1") << text;
    }
    std::filesystem::remove(file);
    settings.LoadFile(file);
    EXPECT_EQ(settings.GetString("FastProgression"), "");
}

} // namespace
