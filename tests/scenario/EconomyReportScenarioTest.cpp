// The economy report end to end: the real binary plays 20 levels as a profile that buys upgrades, and the
// CSV agrees with the save it leaves (the balance, the money that came in and went out, upgrades, items
// and mission claims); its options are checked where they enter.
#include "ProtocolClient.h"
#include "SaveFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Gives each test its own temporary directory, so a report or save left by one run can't be read
// by another. The tests put all their output below it, and teardown removes the whole tree.
class EconomyReportScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six trailing X characters in place, so the pattern has to be a
        // writable string, and folder is set only after the call has filled in the real name.
        std::string pattern = (fs::temp_directory_path() / "foamlane-economy-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of teardown; the result
        // is ignored.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    fs::path folder;
};

// A file that can't be opened reads as an empty string, not an error, so a missing report shows up
// in the callers as zero rows or text that doesn't parse.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The CSV as one map of column to text per row (no field of the report holds a comma).
std::vector<std::map<std::string, std::string>> ReadCsv(const fs::path& file) {
    std::istringstream in(ReadFile(file));
    std::string line;
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
    auto split = [](const std::string& text) {
        std::vector<std::string> fields;
        std::istringstream parts(text);
        std::string field;
        while (std::getline(parts, field, ','))
            fields.push_back(field);
        // getline yields nothing after a final comma, so the empty last field is added by hand:
        // "7,40," splits into "7" and "40", then gets "" as its third field.
        if (!text.empty() && text.back() == ',')
            fields.emplace_back();
        return fields;
    };
    if (std::getline(in, line))
        header = split(line);
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = split(line);
        // A row of the wrong width fails the test but is still stored with the columns it has; a
        // column it lacks is then reported by Number.
        EXPECT_EQ(fields.size(), header.size()) << line;
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < header.size() && i < fields.size(); ++i)
            row[header[i]] = fields[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

// An absent column is recorded as a failure and counts as 0, so the remaining checks still run. A
// cell that doesn't start with a number makes stoll throw, which ends the test.
int64_t Number(const std::map<std::string, std::string>& row, const std::string& column) {
    auto it = row.find(column);
    if (it == row.end()) {
        ADD_FAILURE() << "no column " << column;
        return 0;
    }
    return std::stoll(it->second);
}

TEST_F(EconomyReportScenarioTest, TwentyLevelsMatchTheSaveTheyLeave) {
    const fs::path out = folder / "report";
    const ProtocolClient::Result run = ProtocolClient::RunToEnd(
        {"--headless", "--seed", "21", "--economy-report", "20", "--out", out.string(), "--profile", "good"},
        {}, std::chrono::milliseconds(300000));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto rows = ReadCsv(out / "economy.csv");
    // Has to stop the test on a mismatch: rows.back() below is undefined on an empty vector.
    ASSERT_EQ(rows.size(), 20u);
    const Json save = Json::parse(save_file::SaveText(ReadFile(out / "save" / "product.sav")));
    EXPECT_EQ(save["totalLevelDoneCount"], 20);

    int64_t balance = 0, gained = 0, spent = 0, gemBought = 0, feverBought = 0, items = 0, missions = 0,
            chests = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // Levels count from 1 in row order, so a skipped, repeated or reordered row fails here.
        EXPECT_EQ(Number(row, "level"), static_cast<int64_t>(i + 1));
        // Each row's balance is the last one's plus what came in minus what went out.
        balance += Number(row, "payout") + Number(row, "otherIncome") - Number(row, "spent");
        // The running balance comes from the money columns alone, not from the previous row's
        // balance cell. With payout 100, other income 20 and spent 50, the first row must show 70,
        // and the next builds on that 70.
        EXPECT_EQ(Number(row, "balance"), balance) << "level " << i + 1;
        gained += Number(row, "payout") + Number(row, "otherIncome");
        spent += Number(row, "spent");
        gemBought += Number(row, "gemUpgradesBought");
        feverBought += Number(row, "feverUpgradesBought");
        missions += Number(row, "missionsClaimed");
        chests += Number(row, "chestClaims");
        EXPECT_GT(Number(row, "payout"), 0) << "every won level pays";
    }
    // A fresh save starts at 0: the final balance is everything paid minus everything spent.
    const int64_t saved = save["softCurrency"].get<int64_t>();
    EXPECT_EQ(Number(rows.back(), "balance"), saved);
    EXPECT_EQ(gained - spent, saved);
    EXPECT_GT(spent, 0);
    EXPECT_EQ(Number(rows.back(), "gemUpgradeLevel"), save["gemUpgradeLevel"].get<int64_t>());
    // Bought upgrades are summed over all rows and must equal the saved level, which holds when a
    // fresh save starts at level 0 and each purchase adds one.
    EXPECT_EQ(gemBought, save["gemUpgradeLevel"].get<int64_t>());
    EXPECT_GT(gemBought, 0) << "the good player buys the gem-value upgrade";
    EXPECT_EQ(feverBought, save["feverUpgradeLevel"].get<int64_t>());
    // The mission count is compared with the save only when no row reports a chest claim.
    if (chests == 0) {
        EXPECT_EQ(missions, save["missionCompletedCountProgression"].get<int64_t>());
    }

    // Items: what the save owns beyond a new player's four.
    int64_t owned = 0;
    for (const Json& record : save["unlockableContentDataList"])
        owned += static_cast<int64_t>(record["unlockedContentList"].size());
    // The multi-equip type's single record stays [0]: its items are in the multi record.
    owned -= 1;
    for (const Json& record : save["unlockableMultiContentDataList"])
        owned += static_cast<int64_t>(record["unlockedMultiContentList"].size());
    for (const auto& row : rows) {
        const std::string& list = row.at("itemsUnlocked");
        // A cell of two characters or fewer counts as no items. Otherwise items are separated by
        // semicolons, so two separators mean three items.
        if (list.size() > 2)
            items += 1 + static_cast<int64_t>(std::count(list.begin(), list.end(), ';'));
    }
    EXPECT_EQ(items, owned - 4);

    const std::string svg = ReadFile(out / "economy.svg");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
    // The newline in the searched text pins the end of the number, so a balance of 120 is not
    // matched by 1205.
    EXPECT_NE(run.out.find("balance at the end:  " + std::to_string(saved) + "\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("levels per new item"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("videos per level"), std::string::npos) << run.out;
}

TEST_F(EconomyReportScenarioTest, OptionsAreCheckedWhereTheyEnter) {
    // The test only names this path and never creates it, so the last check can tell whether a
    // rejected command line wrote anything there.
    const std::string out = (folder / "r").string();
    // Each case pairs the arguments with a fragment of the expected error text, covering a
    // missing, out-of-range, unknown, orphaned and conflicting option.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--economy-report", "5"}, "--economy-report: needs --out DIR"},
        {{"--economy-report", "0", "--out", out}, "--economy-report: expected"},
        {{"--economy-report", "5", "--out", out, "--profile", "pro"}, "--profile: expected"},
        {{"--out", out}, "--out: needs --economy-report"},
        {{"--economy-report", "5", "--out", out, "--autoplay", "3"}, "cannot be used together"},
    };
    for (const auto& [args, message] : cases) {
        std::vector<std::string> full = {"--headless"};
        full.insert(full.end(), args.begin(), args.end());
        const ProtocolClient::Result run = ProtocolClient::RunToEnd(full);
        EXPECT_EQ(run.exitCode, 2) << message << ": " << run.err;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(out));
}

} // namespace
