// The command line of the game: every option, checked where it enters. A bad option or value ends the
// program with exit code 2 and one line on the error stream naming the option and what was expected.
#pragma once

#include "app/LaunchOptions.h"

#include <iosfwd>
#include <optional>

namespace app {

class CommandLine {
public:
    // Fills `options` from argv. Returns nothing when the program goes on, or the exit code to end with:
    // 0 after --help or --version (text on `out`), 2 after a bad option (one line on `err`).
    static std::optional<int> Parse(int argc, const char* const* argv, LaunchOptions& options,
                                    std::ostream& out, std::ostream& err);
};

} // namespace app
