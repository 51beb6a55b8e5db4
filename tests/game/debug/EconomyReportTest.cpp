// The economy report's files from rows made by hand: a chart marker for each item, upgrade or chest, and
// round axis steps.
#include "game/debug/EconomyReport.h"

#include "game/debug/SvgChart.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace game;

namespace {

// Moves on by one character after each match, so overlapping matches would count too; the parts
// searched for here cannot overlap.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Row 0 has two items, row 1 an upgrade and a chest, and row 2 nothing to mark. Balances run 100,
// 200, 300.
std::vector<EconomyRow> ThreeRows() {
    std::vector<EconomyRow> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[static_cast<size_t>(i)].level = i + 1;
        rows[static_cast<size_t>(i)].payout = 100;
        rows[static_cast<size_t>(i)].balance = static_cast<uint64_t>(100 * (i + 1));
    }
    rows[0].itemsUnlocked = "ToothBrush 3;Cannon 1";
    rows[0].itemCount = 2;
    rows[1].gemUpgradesBought = 1;
    rows[1].gemUpgradeLevel = 1;
    rows[1].chestClaims = 1;
    return rows;
}

TEST(EconomyReportTest, TheChartMarksItemsUpgradesAndChestsWhereTheyCame) {
    const std::string svg = EconomyReport::Svg(ThreeRows(), "casual");
    // Markers go by event, not by item: the two items of level 1 share one, and level 2 has one
    // for the upgrade and one for the chest.
    EXPECT_EQ(Count(svg, "<title>"), 3u) << svg;
    EXPECT_NE(svg.find("<title>level 1: ToothBrush 3;Cannon 1</title>"), std::string::npos);
    EXPECT_NE(svg.find("<title>level 2: gem value +1 (level 1), fever +0 (level 0)</title>"),
              std::string::npos);
    EXPECT_NE(svg.find("<title>level 2: mission chest opened</title>"), std::string::npos);
    EXPECT_EQ(Count(svg, "<polyline"), 2u);
}

TEST(EconomyReportTest, CsvHasOneLinePerRowAndTheSummaryTheEndBalance) {
    const std::vector<EconomyRow> rows = ThreeRows();
    const std::string csv = EconomyReport::Csv(rows);
    // A header line and three rows.
    EXPECT_EQ(Count(csv, "\n"), 4u);
    EXPECT_NE(csv.find("\"ToothBrush 3;Cannon 1\""), std::string::npos);
    std::ostringstream out;
    EconomyReport::Summary(rows, 0, "casual", out);
    // Three levels over two items gives 1.50.
    EXPECT_NE(out.str().find("levels per new item: 1.50 (2 items, the first at level 1)"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("balance at the end:  300"), std::string::npos) << out.str();
}

TEST(EconomyReportTest, AxisStepsAreRound) {
    // The span is divided by five and rounded up to 1, 2 or 5 times a power of ten: 7 / 5 = 1.4
    // gives 2, and 12000 / 5 = 2400 gives 5000. An empty span falls back to 1.
    const std::pair<double, double> cases[] = {
        {0.0, 1.0}, {7.0, 2.0}, {100.0, 20.0}, {12000.0, 5000.0}, {0.3, 0.1}};
    for (const auto& [span, step] : cases)
        EXPECT_DOUBLE_EQ(SvgChart::TickStep(span, 5), step) << span;
}

} // namespace
