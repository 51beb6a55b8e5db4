/*
 * Turns recorded rows into a CSV table, an SVG chart and a printed summary. Csv and Svg only build
 * strings, and Write puts both on disk; Summary works apart from them and goes straight to a
 * stream. The rows are read in the order given, which must be the order of play for the running
 * payout, the first item and the final balance to be right.
 */
#include "game/debug/EconomyReport.h"

#include "engine/platform/AtomicFile.h"
#include "game/debug/SvgChart.h"

#include <fmt/format.h>
#include <ostream>
#include <system_error>

namespace game {

// The header names and the format arguments are matched only by position, so a new column has to
// go in the same place in both. The item count is not written, as the quoted item list already
// shows it.
std::string EconomyReport::Csv(const std::vector<EconomyRow>& rows) {
    std::string csv =
        "level,levelIndex,environment,finisher,runGems,multiplier,gaugeSegment,payout,otherIncome,"
        "spent,balance,gemUpgradesBought,feverUpgradesBought,gemUpgradeLevel,feverUpgradeLevel,"
        "itemsUnlocked,missionsClaimed,chestClaims,videos\n";
    for (const EconomyRow& r : rows) {
        // Item names hold no comma; the list is quoted all the same so a spreadsheet keeps it whole.
        csv += fmt::format("{},{},{},{},{},{:g},{},{},{},{},{},{},{},{},{},\"{}\",{},{},{}\n", r.level,
                           r.levelIndex, r.environment, r.finisher, r.runGems, r.multiplier, r.gaugeSegment,
                           r.payout, r.otherIncome, r.spent, r.balance, r.gemUpgradesBought,
                           r.feverUpgradesBought, r.gemUpgradeLevel, r.feverUpgradeLevel, r.itemsUnlocked,
                           r.missionsClaimed, r.chestClaims, r.videos);
    }
    return csv;
}

// Draws two lines against the level number: the balance as it stood at each row's close, and the
// running sum of win payouts. Payouts of 100 and 250 plot as 100 and 350, so that line does not
// fall when currency is spent.
std::string EconomyReport::Svg(const std::vector<EconomyRow>& rows, const std::string& profile) {
    SvgChart chart("Economy over " + std::to_string(rows.size()) + " levels (" + profile + " player)",
                   "level won", "soft currency");
    std::vector<double> x, balance, payout;
    double cumulative = 0.0;
    for (const EconomyRow& r : rows) {
        x.push_back(r.level);
        balance.push_back(static_cast<double>(r.balance));
        cumulative += static_cast<double>(r.payout);
        payout.push_back(cumulative);
    }
    chart.SetX(x);
    chart.AddSeries({"balance", "#1f77b4", balance});
    chart.AddSeries({"cumulative win payout", "#ff7f0e", payout});
    constexpr const char* kItem = "#2ca02c";
    constexpr const char* kUpgrade = "#9467bd";
    constexpr const char* kChest = "#d62728";
    // A marker is tied to the row's position in the list, not to its level number, so it lines up
    // with the values passed to SetX. The checks are independent, and one row can get an item, an
    // upgrade and a chest marker together.
    for (size_t i = 0; i < rows.size(); ++i) {
        const EconomyRow& r = rows[i];
        if (r.itemCount > 0)
            chart.AddMarker({i, "I", kItem, fmt::format("level {}: {}", r.level, r.itemsUnlocked)});
        if (r.gemUpgradesBought > 0 || r.feverUpgradesBought > 0)
            chart.AddMarker({i, "U", kUpgrade,
                             fmt::format("level {}: gem value +{} (level {}), fever +{} (level {})", r.level,
                                         r.gemUpgradesBought, r.gemUpgradeLevel, r.feverUpgradesBought,
                                         r.feverUpgradeLevel)});
        if (r.chestClaims > 0)
            chart.AddMarker({i, "C", kChest, fmt::format("level {}: mission chest opened", r.level)});
    }
    // The legend entries are added even when no row produced such a marker.
    chart.AddMarkerLegend("I", kItem, "item unlocked");
    chart.AddMarkerLegend("U", kUpgrade, "upgrade gained");
    chart.AddMarkerLegend("C", kChest, "chest opened");
    return chart.Render();
}

void EconomyReport::Summary(const std::vector<EconomyRow>& rows, uint64_t startBalance,
                            const std::string& profile, std::ostream& out) {
    int items = 0, videos = 0, upgrades = 0, missions = 0, chests = 0;
    // Zero means that no item has been seen yet; only the first row with an item sets it.
    int firstItemLevel = 0;
    uint64_t payout = 0, other = 0, spent = 0;
    for (const EconomyRow& r : rows) {
        items += r.itemCount;
        videos += r.videos;
        upgrades += r.gemUpgradesBought + r.feverUpgradesBought;
        missions += r.missionsClaimed;
        chests += r.chestClaims;
        payout += r.payout;
        other += r.otherIncome;
        spent += r.spent;
        if (r.itemCount > 0 && firstItemLevel == 0)
            firstItemLevel = r.level;
    }
    // Kept as a double so the ratios below are not cut to whole numbers: 20 levels with 8 items
    // print 2.50.
    const double levels = static_cast<double>(rows.size());
    out << fmt::format("economy report: {} levels, {} player\n", rows.size(), profile);
    // The test also keeps the division by the item count away from zero.
    if (items > 0)
        out << fmt::format("  levels per new item: {:.2f} ({} items, the first at level {})\n",
                           levels / items, items, firstItemLevel);
    else
        out << "  levels per new item: no item gained\n";
    // An empty session prints 0.00 instead of dividing zero by zero.
    out << fmt::format("  videos per level:    {:.2f} ({} videos)\n", rows.empty() ? 0.0 : videos / levels,
                       videos);
    out << fmt::format("  upgrades gained:     {}; missions claimed: {}; chests opened: {}\n", upgrades,
                       missions, chests);
    out << fmt::format("  win payouts {} + other gains {} - spent {} (start {})\n", payout, other, spent,
                       startBalance);
    // With no row recorded, the balance at the start stands in for the final one.
    out << fmt::format("  balance at the end:  {}\n", rows.empty() ? startBalance : rows.back().balance);
}

std::optional<std::string> EconomyReport::Write(const std::filesystem::path& folder,
                                                const std::vector<EconomyRow>& rows,
                                                const std::string& profile) {
    std::error_code ec;
    // The error_code form reports failure through ec instead of throwing, and a folder that
    // already exists is not an error.
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return "cannot create " + folder.string() + ": " + ec.message();
    std::string error;
    // The table is written first, and the chart only once that succeeded. If the chart then fails,
    // the new table stays in the folder although an error is returned.
    if (!engine::AtomicFile::Write(folder / kCsvName, Csv(rows), error))
        return (folder / kCsvName).string() + ": " + error;
    if (!engine::AtomicFile::Write(folder / kSvgName, Svg(rows, profile), error))
        return (folder / kSvgName).string() + ": " + error;
    return std::nullopt;
}

} // namespace game
