/*
 * Checks that analytics events reach a log file as JSON lines, a capture buffer, or both,
 * depending on which is switched on. A settable clock fixes the timestamps, and a temporary folder
 * holds the file, so whole lines can be compared exactly. Events are sent first, then read back
 * from the file or drained from the buffer.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Log.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/WallClock.h"

#include <gtest/gtest.h>
#include <sstream>

using engine::Analytics;
using engine::ProgressionStatus;
using testing_support::TempFolder;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() { clock.Set(1700000000); }

    // Parsing is told not to throw, so a broken line comes back as a discarded value and fails
    // with its text shown.
    std::vector<Analytics::Json> FileLines() const {
        std::vector<Analytics::Json> lines;
        std::istringstream text(TempFolder::ReadFile(file));
        for (std::string line; std::getline(text, line);) {
            Analytics::Json parsed = Analytics::Json::parse(line, nullptr, false);
            EXPECT_FALSE(parsed.is_discarded()) << line;
            lines.push_back(parsed);
        }
        return lines;
    }

    // Declaration order matters: file is built from folder, and analytics from clock.
    TempFolder folder;
    std::filesystem::path file = folder / Analytics::kFileName;
    engine::WallClock clock;
    Analytics analytics{clock};
};

TEST_F(AnalyticsTest, EveryEventIsOneJsonLineAppendedInOrder) {
    // A line already present before logging starts shows whether opening the file keeps older
    // content.
    TempFolder::WriteFile(file, "{\"event\":\"design\",\"name\":\"Earlier\",\"utc\":1}\n");
    analytics.SetLogFile(file);
    analytics.ProgressionEvent(ProgressionStatus::Start, "0");
    clock.Advance(5);
    analytics.DesignEvent("MainPanel_startButton");
    analytics.ProgressionEvent(ProgressionStatus::Complete, "0");
    analytics.ProgressionEvent(ProgressionStatus::Fail, "12");

    std::vector<Analytics::Json> lines = FileLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["name"], "Earlier") << "the log is appended to, never truncated";
    // Comparing the dumped text also fixes the order of the keys, not just their values.
    EXPECT_EQ(lines[1].dump(), R"({"event":"progression","status":"start","level":"0","utc":1700000000})");
    EXPECT_EQ(lines[2].dump(), R"({"event":"design","name":"MainPanel_startButton","utc":1700000005})");
    EXPECT_EQ(lines[3]["status"], "complete");
    EXPECT_EQ(lines[4]["status"], "fail");
    EXPECT_EQ(lines[4]["level"], "12");
}

TEST_F(AnalyticsTest, CaptureKeepsEventsUntilDrainedAndOnlyWhileOn) {
    analytics.DesignEvent("Before");
    analytics.SetCapture(true);
    analytics.DesignEvent("A");
    analytics.ProgressionEvent(ProgressionStatus::Start, "3");
    std::vector<Analytics::Json> drained = analytics.DrainCaptured();
    ASSERT_EQ(drained.size(), 2u);
    EXPECT_EQ(drained[0]["name"], "A");
    EXPECT_EQ(drained[1]["level"], "3");
    // The first drain emptied the buffer, so a second one finds nothing.
    EXPECT_TRUE(analytics.DrainCaptured().empty());
    EXPECT_FALSE(std::filesystem::exists(file)) << "no log file set, nothing written";
}

TEST_F(AnalyticsTest, AnUnwritableLogIsReportedOnceAndEventsCarryOn) {
    // The parent folder does not exist, so the file cannot be opened. Log capture starts
    // afterwards, which means the single line expected comes from the two events.
    analytics.SetLogFile(folder / "missing-folder" / Analytics::kFileName);
    analytics.SetCapture(true);
    engine::Log::SetCapture(true);
    engine::Log::DrainCaptured();
    analytics.DesignEvent("A");
    analytics.DesignEvent("B");
    std::vector<std::string> log = engine::Log::DrainCaptured();
    engine::Log::SetCapture(false);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("missing-folder"), std::string::npos) << log[0];
    EXPECT_EQ(analytics.DrainCaptured().size(), 2u);
}

} // namespace
