/*
 * Checks the folder, then prints the findings and returns the printer's exit code.
 */
#include "app/DataCheckCommand.h"

#include "game/debug/DataChecker.h"

namespace app {

int DataCheckCommand::Run(const std::filesystem::path& folder, std::ostream& out) {
    return game::DataChecker::Print(game::DataChecker::Check(folder), out);
}

} // namespace app
