// The economy report's outputs from the recorded rows: economy.csv (one row per won level), economy.svg
// (balance and cumulative win payout over the levels, with a marker where an item, an upgrade or a chest
// was gained) and a few lines of summary.
#pragma once

#include "game/debug/EconomyRow.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace game {

class EconomyReport {
public:
    static constexpr const char* kCsvName = "economy.csv";
    static constexpr const char* kSvgName = "economy.svg";

    static std::string Csv(const std::vector<EconomyRow>& rows);
    static std::string Svg(const std::vector<EconomyRow>& rows, const std::string& profile);
    // Levels per new item, videos per level, the balance at the end, where the first item came.
    static void Summary(const std::vector<EconomyRow>& rows, uint64_t startBalance,
                        const std::string& profile, std::ostream& out);
    // Writes both files into `folder` (created when missing); the error text, or nothing.
    static std::optional<std::string> Write(const std::filesystem::path& folder,
                                            const std::vector<EconomyRow>& rows, const std::string& profile);
};

} // namespace game
