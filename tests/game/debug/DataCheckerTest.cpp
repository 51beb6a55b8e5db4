// The data checker over small variations of the authored data: a copy of data/ with one fault names
// that fault's file and JSON path; several faults in one copy are all named; legal but suspicious values
// are warnings that leave the exit code 0; the authored data is clean.
#include "game/debug/DataChecker.h"

#include "engine/platform/TempFolder.h"
#include "game/core/GameAssets.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace game;
using testing_support::TempFolder;
using Json = nlohmann::json;

namespace {

// The authored data itself. Tests check it in place, but every edit goes to a copy.
const std::filesystem::path kDataFolder = std::filesystem::path(FOAMLANE_DATA_DIR);

// A copy of data/ in a temporary folder, with edits.
class DataCopy {
public:
    DataCopy() {
        std::filesystem::copy(kDataFolder, m_folder.path(), std::filesystem::copy_options::recursive);
    }
    const std::filesystem::path& path() const { return m_folder.path(); }

    // Parses the file, lets the callback change the document and writes it back, so the result is
    // still valid JSON. It is const because only the file on disk changes, not the object.
    void Edit(const std::string& file, const std::function<void(Json&)>& edit) const {
        Json document = Json::parse(TempFolder::ReadFile(m_folder / file));
        edit(document);
        TempFolder::WriteFile(m_folder / file, document.dump(1));
    }
    // Replaces the whole file with raw bytes, for faults that Edit cannot make, such as a document
    // cut off in the middle.
    void Write(const std::string& file, const std::string& bytes) const {
        TempFolder::WriteFile(m_folder / file, bytes);
    }

private:
    TempFolder m_folder;
};

// Gives the printed report as text, both for matching lines and for failure messages; the exit
// code that Print returns is dropped here.
std::string Lines(const DataProblems& problems) {
    std::ostringstream out;
    DataChecker::Print(problems, out);
    return out.str();
}

// Both parts must match exactly. The file is compared as a string, so callers build it by joining
// onto the same folder path they gave to the checker.
bool HasError(const DataProblems& problems, const std::filesystem::path& file, const std::string& path) {
    for (const DataFileError& error : problems.errors())
        if (error.file() == file.string() && error.path() == path)
            return true;
    return false;
}

// One way to break the data and where the checker must report it. The name becomes part of the
// test's name, so it may hold only characters GoogleTest accepts there: letters, digits and
// underscores.
struct FaultCase {
    const char* name;
    std::function<void(const DataCopy&)> apply;
    // The file named in the line (relative to the copy) and the JSON path ("" for the whole document).
    const char* reportedFile;
    const char* path;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name; without it, a
// failure would print the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class DataCheckerFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DataCheckerFaultTest, OneFaultIsOneLineWithItsFileAndPath) {
    const FaultCase& c = GetParam();
    DataCopy copy;
    c.apply(copy);
    const DataProblems problems = DataChecker::Check(copy.path());
    // Exactly one error is required, so a fault that set off follow-on errors elsewhere would
    // fail. The assertion stops the test here, with the full report as its message.
    ASSERT_EQ(problems.errors().size(), 1u) << Lines(problems);
    EXPECT_TRUE(HasError(problems, copy.path() / c.reportedFile, c.path)) << Lines(problems);
    const std::string lines = Lines(problems);
    // An empty path means the whole document and is printed as "/", so the expected line is built
    // with that.
    const std::string shownPath = *c.path ? c.path : "/";
    EXPECT_NE(
        lines.find("error: " + (copy.path() / c.reportedFile).string() + ": " + shownPath + ": expected"),
        std::string::npos)
        << lines;
    std::ostringstream ignored;
    // The exit code is 2 when there are errors; a report with only warnings gives 0.
    EXPECT_EQ(DataChecker::Print(problems, ignored), 2);
}

// Indices in the paths count from zero, so /enviros/1 is the second environment. A case must name
// entries that exist in the authored data: on a non-const document, operator[] creates missing
// keys and pads arrays with nulls instead of failing, which would add faults the case does not
// mean.
const FaultCase kFaults[] = {
    {"FrameRateZero",
     [](const DataCopy& d) {
         d.Edit("config.json", [](Json& j) { j["application"]["targetFrameRate"] = 0; });
     },
     "config.json", "/application/targetFrameRate"},
    {"RequiredSettingMissing",
     [](const DataCopy& d) { d.Edit("config.json", [](Json& j) { j["game"].erase("timeInFeverMode"); }); },
     "config.json", "/game/timeInFeverMode"},
    {"RateAboveOne",
     [](const DataCopy& d) {
         d.Edit("config.json", [](Json& j) { j["game"]["bonusCardItemDropRate"] = 1.5; });
     },
     "config.json", "/game/bonusCardItemDropRate"},
    {"ConfigNotJson", [](const DataCopy& d) { d.Write("config.json", "{\"application\": "); }, "config.json",
     ""},
    {"EnvironmentColour",
     [](const DataCopy& d) {
         d.Edit("catalog.json", [](Json& j) { j["enviros"][1]["groundColor"] = "red"; });
     },
     "catalog.json", "/enviros/1/groundColor"},
    {"NegativePrice",
     [](const DataCopy& d) {
         d.Edit("catalog.json", [](Json& j) { j["unlockableContentInfoArray"][0]["firstBuyPrice"] = -5; });
     },
     "catalog.json", "/unlockableContentInfoArray/0/firstBuyPrice"},
    {"ContentItemClaim",
     [](const DataCopy& d) {
         d.Edit("catalog.json", [](Json& j) {
             j["unlockableContentInfoArray"][2]["unlockableContentArray"][3]["claimType"] = "Gift";
         });
     },
     "catalog.json", "/unlockableContentInfoArray/2/unlockableContentArray/3/claimType"},
    {"MissionType",
     [](const DataCopy& d) {
         d.Edit("catalog.json",
                [](Json& j) { j["dailyMissions"][2]["missions"][1]["missionType"] = "Bogus"; });
     },
     "catalog.json", "/dailyMissions/2/missions/1/missionType"},
    {"ProgressionStepName",
     [](const DataCopy& d) {
         // The key is present and has the right type, but an empty name still counts as a fault.
         d.Edit("catalog.json", [](Json& j) { j["progressionSteps"][3]["gpeName"] = ""; });
     },
     "catalog.json", "/progressionSteps/3/gpeName"},
    {"LevelListEntryMissing",
     [](const DataCopy& d) {
         // The entry is a proper string, but it names a level file that does not exist. The error
         // belongs to the list entry in the catalog, since there is no level file to blame.
         d.Edit("catalog.json", [](Json& j) { j["mainstreamLevels"][2] = "levels/none.json"; });
     },
     "catalog.json", "/mainstreamLevels/2"},
    {"LevelStepType",
     [](const DataCopy& d) {
         // An unknown type name inside a level is reported against the level's own file, with a
         // path that starts at that file's root.
         d.Edit("levels/level_02.json", [](Json& j) { j["steps"][4]["gpeType"] = "Nope"; });
     },
     "levels/level_02.json", "/steps/4/gpeType"},
    {"LevelSpeedNegative",
     [](const DataCopy& d) { d.Edit("levels/level_03.json", [](Json& j) { j["gameSpeed"] = -1; }); },
     "levels/level_03.json", "/gameSpeed"},
    {"LevelNotJson", [](const DataCopy& d) { d.Write("levels/level_04.json", "steps"); },
     "levels/level_04.json", ""},
};

INSTANTIATE_TEST_SUITE_P(Faults, DataCheckerFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& param) {
                             // Names each test after its case instead of its index, so one fault
                             // can be picked with a filter and the names stay put when the table
                             // grows.
                             return std::string(param.param.name);
                         });

TEST(DataCheckerTest, TheAuthoredDataIsClean) {
    // The other tests rely on this: a fault in the authored data is copied along and would upset
    // their exact counts of errors and warnings.
    const DataProblems problems = DataChecker::Check(kDataFolder);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(DataCheckerTest, EveryFaultIsReportedNotOnlyTheFirst) {
    DataCopy copy;
    // The faults are spread over three files, so the checker must go on after a bad value, a bad
    // record and a bad file.
    copy.Edit("config.json", [](Json& j) {
        j["application"]["targetFrameRate"] = 0;
        j["game"]["gemCollectedPerHeadCleaned"] = -3;
    });
    copy.Edit("catalog.json", [](Json& j) {
        j.erase("finishLineFX");
        // Two faults in one record, and one in the next.
        j["unlockableContentInfoArray"][0]["firstBuyPrice"] = -1;
        // A value of the wrong type next to one that is out of range: the first fault in a record
        // must not hide the second.
        j["unlockableContentInfoArray"][0]["classicBuyPrice"] = "cheap";
        j["unlockableContentInfoArray"][1]["unlockableContentArray"][0]["icon"] = 7;
    });
    copy.Edit("levels/level_01.json", [](Json& j) {
        // A number that stands for no step type, then a string where a flag belongs, in two
        // different steps.
        j["steps"][0]["gpeType"] = 99;
        j["steps"][2]["isTongueOut"] = "yes";
    });
    const DataProblems problems = DataChecker::Check(copy.path());
    const std::pair<const char*, const char*> expected[] = {
        {"config.json", "/application/targetFrameRate"},
        {"config.json", "/game/gemCollectedPerHeadCleaned"},
        {"catalog.json", "/finishLineFX"},
        {"catalog.json", "/unlockableContentInfoArray/0/firstBuyPrice"},
        {"catalog.json", "/unlockableContentInfoArray/0/classicBuyPrice"},
        {"catalog.json", "/unlockableContentInfoArray/1/unlockableContentArray/0/icon"},
        {"levels/level_01.json", "/steps/0/gpeType"},
        {"levels/level_01.json", "/steps/2/isTongueOut"},
    };
    for (const auto& [file, path] : expected)
        EXPECT_TRUE(HasError(problems, copy.path() / file, path)) << file << " " << path << "\n"
                                                                  << Lines(problems);
    // With each expected pair found above, equal counts mean that nothing beyond the eight faults
    // was reported.
    EXPECT_EQ(problems.errors().size(), std::size(expected)) << Lines(problems);
}

TEST(DataCheckerTest, SuspiciousValuesAreWarningsWithTheirPath) {
    DataCopy copy;
    copy.Edit("catalog.json", [](Json& j) {
        // Two billion still fits a signed 32-bit integer, whose limit is 2147483647, so the price
        // is legal to read and only its size is suspicious.
        j["unlockableContentInfoArray"][1]["classicBuyPrice"] = 2'000'000'000;
        j["dailyMissions"][0]["missions"][0]["value"] = 1'000'000;
        j["dailyMissions"][1]["extra"] = 1;
    });
    // The edit touches the speed, yet the warning is expected at /steps, because it concerns how
    // long the whole track lasts.
    copy.Edit("levels/level_05.json", [](Json& j) { j["gameSpeed"] = 60; });
    const DataProblems problems = DataChecker::Check(copy.path());
    EXPECT_TRUE(problems.errors().empty()) << Lines(problems);
    const std::string lines = Lines(problems);
    // Joining an empty name onto the folder adds the trailing separator, so each part can start
    // with its file name. Some parts stop before a figure or wording that the test leaves open.
    for (const char* part :
         {"catalog.json: /unlockableContentInfoArray/1/classicBuyPrice: a price of 2000000000 that no player",
          "catalog.json: /dailyMissions/0/missions/0/value: a ",
          "catalog.json: /dailyMissions/1/extra: unknown key",
          "levels/level_05.json: /steps: the track lasts about "})
        EXPECT_NE(lines.find("warning: " + (copy.path() / "").string() + std::string(part)),
                  std::string::npos)
            << part << "\n"
            << lines;
    EXPECT_EQ(problems.warnings().size(), 4u) << lines;
    std::ostringstream ignored;
    EXPECT_EQ(DataChecker::Print(problems, ignored), 0);
}

TEST(DataCheckerTest, TheStartUpLoadersStillStopAtTheFirstFault) {
    // Checking mode is the checker's: the game's own loader keeps reporting one fault.
    DataCopy copy;
    copy.Edit("catalog.json", [](Json& j) {
        j["unlockableContentInfoArray"][0]["firstBuyPrice"] = -1;
        j["unlockableContentInfoArray"][1]["firstBuyPrice"] = -1;
    });
    GameAssets assets;
    // The loader returns at most one error. Both records are faulty, so the path with index 0
    // shows that it stopped at the first.
    std::optional<DataFileError> error = assets.LoadFromFile(copy.path() / "catalog.json");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->path(), "/unlockableContentInfoArray/0/firstBuyPrice");
}

} // namespace
