// --check-data [DIR]: reads every data file of DIR (game/debug/DataChecker.h), prints each problem and
// warning on `out`, one line each, and returns the exit code: 0 when no problem was found (warnings
// allowed), 2 otherwise.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace app {

class DataCheckCommand {
public:
    static int Run(const std::filesystem::path& folder, std::ostream& out);
};

} // namespace app
