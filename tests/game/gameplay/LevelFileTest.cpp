// Level files: the steps and their defaults, enumerator names and numbers, and the error that names the
// file, the JSON path and what was expected; the level list reads both catalog lists.
#include "game/gameplay/LevelFile.h"

#include "engine/platform/TempFolder.h"
#include "game/core/GameAssets.h"
#include "game/gameplay/LevelList.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace game;

namespace {

// Writes small JSON files into a temporary folder and loads them back, first as single levels and
// then through the level list. A load answers with an optional error: empty means success, and a
// filled one carries the file, the JSON path and the expectation that the tests compare. The
// folder is the root for relative paths, and in the level list test it stands as the data folder
// while the catalog is read from the game's own data. That last test is a chain: one good load,
// then a bad file, a missing file and a link at the same path, all read into the same list object.
class LevelFileTest : public ::testing::Test {
protected:
    // An output stream does not create folders, so the parents are made first. The stream is a
    // temporary that closes at the end of its statement, which puts the whole text on disk before
    // the path is returned. Writing to an existing name replaces its content.
    std::filesystem::path Write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = folder / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path;
    }
    testing_support::TempFolder folder;
};

TEST_F(LevelFileTest, ReadsStepsWithDefaultsForOmittedFields) {
    // The file name matters here, since the JSON has no name of its own. The steps cover a kind
    // alone, a kind with one flag, a kind with two of three flags, and a kind given as a number.
    auto path = Write("levels/level_07.json", R"({"gameSpeed": 2, "steps": [
        {"gpeType": "WhiteToothpaste"},
        {"gpeType": "NormalHead", "isTongueOut": true},
        {"gpeType": "Obstacle", "lowObstacleEnabled": true, "highObstacleEnabled": true},
        {"gpeType": 0, "collectibleLinkToGpe": true, "CollectibleHigh": 1.5}
    ]})");
    LevelDefinition level;
    ASSERT_FALSE(LevelFile::Load(path, level).has_value());
    EXPECT_EQ(level.name, "level_07");
    EXPECT_EQ(level.m_GameSpeed, 2.0f);
    // Stops the test on a wrong count, because the lines below index up to step 3.
    ASSERT_EQ(level.m_gpeElementsArray.size(), 4u);
    const auto& s = level.m_gpeElementsArray;
    EXPECT_EQ(s[0].gpeType, GpeType::WhiteToothpaste);
    EXPECT_FALSE(s[0].isTongueOut);
    EXPECT_EQ(s[0].CollectibleHigh, 0.0f);
    EXPECT_TRUE(s[1].isTongueOut);
    EXPECT_TRUE(s[2].lowObstacleEnabled);
    // The flag left out lies between two that are set, so a mix-up of the three heights would
    // show.
    EXPECT_FALSE(s[2].mediumObstacleEnabled);
    EXPECT_TRUE(s[2].highObstacleEnabled);
    // The number 0 in the file stands for the same kind as the name MonsterHead.
    EXPECT_EQ(s[3].gpeType, GpeType::MonsterHead);
    EXPECT_TRUE(s[3].collectibleLinkToGpe);
    EXPECT_EQ(s[3].CollectibleHigh, 1.5f);
}

TEST_F(LevelFileTest, AbsentGameSpeedMeansDrawnAtRandom) {
    auto path = Write("a.json", R"({"steps": []})");
    LevelDefinition level;
    // Starts from a value that is not the default, so the zero below proves that the load wrote
    // the field and did not merely leave it alone.
    level.m_GameSpeed = 9.0f;
    ASSERT_FALSE(LevelFile::Load(path, level).has_value());
    EXPECT_EQ(level.m_GameSpeed, 0.0f);
    EXPECT_TRUE(level.m_gpeElementsArray.empty());
}

TEST_F(LevelFileTest, BadFilesNameThePathAndWhatWasExpected) {
    // The path is compared whole, while expected is only a fragment searched for in the error's
    // text.
    struct Case {
        const char* text;
        const char* path;
        const char* expected;
    };
    // Step indexes in a path count from 0, so a bad second step is /steps/1. An empty path means
    // the document as a whole: a root that is no object, or text that does not parse. 1e39 is a
    // valid double but lies above the largest 32-bit float, about 3.4e38, so it fails on range and
    // not on type.
    const Case cases[] = {
        {R"({"gameSpeed": 0})", "/steps", "a value (required)"},
        {R"({"steps": {}})", "/steps", "an array"},
        {R"({"steps": [{"isTongueOut": true}]})", "/steps/0/gpeType", "a value (required)"},
        {R"({"steps": [{"gpeType": "Toothbrush"}]})", "/steps/0/gpeType", "one of"},
        {R"({"steps": [{"gpeType": "NormalHead"}, {"gpeType": 8}]})", "/steps/1/gpeType", "one of"},
        {R"({"steps": [{"gpeType": -1}]})", "/steps/0/gpeType", "one of"},
        {R"({"steps": [{"gpeType": "Obstacle", "lowObstacleEnabled": 1}]})", "/steps/0/lowObstacleEnabled",
         "true or false"},
        {R"({"steps": [], "gameSpeed": "fast"})", "/gameSpeed", "a finite number"},
        {R"([1, 2])", "", "an object"},
        {R"({"steps": [)", "", "JSON text"},
        {R"({"gameSpeed": -2, "steps": []})", "/gameSpeed", "a speed from 0 (drawn at random) to 100"},
        {R"({"gameSpeed": 1e39, "steps": []})", "/gameSpeed", "a number within the range of a 32-bit float"},
        {R"({"steps": [{"gpeType": "NormalHead", "CollectibleHigh": -1e39}]})", "/steps/0/CollectibleHigh",
         "a number within the range"},
    };
    for (const Case& c : cases) {
        auto path = Write("bad.json", c.text);
        LevelDefinition level;
        // A marker that must survive: a failed load may not write part of its result into the
        // caller's level.
        level.name = "untouched";
        std::optional<DataFileError> error = LevelFile::Load(path, level);
        ASSERT_TRUE(error.has_value()) << c.text;
        EXPECT_EQ(error->file(), path.string());
        EXPECT_EQ(error->path(), c.path) << c.text;
        EXPECT_NE(error->expected().find(c.expected), std::string::npos) << error->Message();
        EXPECT_EQ(level.name, "untouched");
    }
    LevelDefinition level;
    std::optional<DataFileError> missing = LevelFile::Load(folder / "nowhere.json", level);
    ASSERT_TRUE(missing.has_value());
    EXPECT_NE(missing->Message().find("nowhere.json"), std::string::npos);
}

// A level of more steps than the limit is refused before anything is built from it.
TEST_F(LevelFileTest, AStepListBeyondTheLimitIsRefused) {
    // The loop runs up to and including the limit, so the list has exactly one step too many. The
    // comma goes before each step but the first.
    std::string steps;
    for (size_t i = 0; i <= LevelFile::kMaxSteps; ++i)
        steps += std::string(i ? "," : "") + R"({"gpeType": "NormalHead"})";
    LevelDefinition level;
    std::optional<DataFileError> error =
        LevelFile::Load(Write("long.json", "{\"steps\": [" + steps + "]}"), level);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->path(), "/steps");
    // The limit is spelled out in this text, so a change of kMaxSteps has to be made here too.
    EXPECT_EQ(error->expected(), "an array of at most 2000 steps");
}

TEST_F(LevelFileTest, TheLevelListReadsBothCatalogListsOrReportsTheFirstBadFile) {
    // The game's own catalog, with level files of our own beside it.
    const auto catalog = std::filesystem::path(FOAMLANE_DATA_DIR) / "catalog.json";
    GameAssets assets;
    ASSERT_FALSE(assets.LoadFromFile(catalog).has_value());
    int n = 0;
    // The numbering runs on across both lists, so a file's speed tells which catalog entry it came
    // from. The speeds must stay within the accepted 0 to 100, so this works while the two lists
    // together name at most 100 files.
    for (const auto* list : {&assets.mainStreamLevel(), &assets.fastProgressionLevels()})
        for (const std::string& relative : *list)
            Write(relative, "{\"gameSpeed\": " + std::to_string(++n) + ", \"steps\": []}");

    LevelList levels;
    ASSERT_FALSE(levels.Load(folder.path(), assets).has_value());
    ASSERT_EQ(levels.mainStreamLevel().size(), assets.mainStreamLevel().size());
    ASSERT_EQ(levels.fastProgressionLevels().size(), assets.fastProgressionLevels().size());
    EXPECT_EQ(levels.mainStreamLevel()[0].m_GameSpeed, 1.0f);
    // With three mainstream files, for example, they get speeds 1 to 3 and the first fast
    // progression file gets 4.
    EXPECT_EQ(levels.fastProgressionLevels()[0].m_GameSpeed,
              static_cast<float>(assets.mainStreamLevel().size() + 1));
    EXPECT_EQ(levels.levels(true).size(), assets.fastProgressionLevels().size());
    EXPECT_EQ(levels.levels().size(), assets.mainStreamLevel().size()) << "mainstream without a manager";

    // The last entry of the second list is spoiled, so the files named before it are still good
    // when the load fails.
    const std::string& victim = assets.fastProgressionLevels().back();
    auto bad = Write(victim, R"({"steps": [{"gpeType": "Nope"}]})");
    std::optional<DataFileError> error = levels.Load(folder.path(), assets);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(std::filesystem::path(error->file()), bad);
    EXPECT_EQ(error->path(), "/steps/0/gpeType");
    EXPECT_EQ(levels.mainStreamLevel()[0].m_GameSpeed, 1.0f) << "a failed load keeps the lists";

    // A missing file is reported at the catalog entry that names it; so is one that a link leads out
    // of the data folder.
    std::filesystem::remove(bad);
    // The file is gone now, so the error points at the catalog entry; its index is the list's size
    // less one, as JSON paths count from 0.
    error = levels.Load(folder.path(), assets);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(std::filesystem::path(error->file()), folder / "catalog.json");
    EXPECT_EQ(error->path(),
              "/fastProgressionLevels/" + std::to_string(assets.fastProgressionLevels().size() - 1));
    EXPECT_NE(error->expected().find(victim + ": no such file"), std::string::npos) << error->Message();

    testing_support::TempFolder outside;
    // The target is a well-formed level, so the refusal below can only come from where it lies.
    // The link can take the old path because the file there was removed above.
    testing_support::TempFolder::WriteFile(outside / "secret.json", R"({"steps": []})");
    std::filesystem::create_symlink(outside / "secret.json", bad);
    error = levels.Load(folder.path(), assets);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(std::filesystem::path(error->file()), folder / "catalog.json");
    EXPECT_NE(error->expected().find("leads outside"), std::string::npos) << error->Message();
}

} // namespace
