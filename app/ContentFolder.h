// Where the game finds its authored data when --content does not say: the data/ beside the binary in
// the build folder, or where the install step puts it (<prefix>/share/foamlane/data beside
// <prefix>/bin/foamlane).
#pragma once

#include <filesystem>

namespace app {

std::filesystem::path DefaultContentFolder(const std::filesystem::path& executableFolder);
// The folder of the running binary (the working folder when it cannot be found).
std::filesystem::path ExecutableFolder();

} // namespace app
