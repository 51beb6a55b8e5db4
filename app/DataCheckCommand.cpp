#include "app/DataCheckCommand.h"

#include <ostream>

namespace app {

int DataCheckCommand::Run(const std::filesystem::path& folder, std::ostream& out) {
    out << folder.string() << "\n";
    return 0;
}

} // namespace app
