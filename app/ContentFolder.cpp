/*
 * Probes the file system through error codes, so a failed probe leads to a fallback path instead
 * of an exception.
 */
#include "app/ContentFolder.h"

#include <system_error>

namespace app {

std::filesystem::path DefaultContentFolder(const std::filesystem::path& executableFolder) {
    namespace fs = std::filesystem;
    const fs::path beside = executableFolder / "data";
    const fs::path installed = executableFolder.parent_path() / "share" / "foamlane" / "data";
    std::error_code ec;
    // When neither folder exists, the path beside the binary is returned unchecked.
    if (!fs::is_directory(beside, ec) && fs::is_directory(installed, ec))
        return installed;
    return beside;
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec);
    return exe.parent_path();
}

} // namespace app
