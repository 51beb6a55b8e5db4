// libFuzzer target for the catalog loader (catalog.json): any bytes load or are refused with a
// one-line message naming the file and the JSON path; a loaded catalog keeps its level paths inside
// the data folder and has what the game indexes into.
#include "DataFileFuzz.h"
#include "game/core/GameAssets.h"

#include <cstdint>
#include <filesystem>

namespace {

bool Inside(const std::string& path) {
    const std::filesystem::path p(path);
    if (!p.is_relative())
        return false;
    for (const std::filesystem::path& part : p)
        if (part == "..")
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game::GameAssets assets;
    bool loaded = false;
    fuzz::LoadDataFile("catalog.json", {reinterpret_cast<const char*>(data), size},
                       [&](const game::DataReader& root) {
                           assets.Read(root);
                           loaded = true;
                       });
    if (loaded) {
        fuzz::Require(!assets.enviros.empty(), "loaded without environments");
        fuzz::Require(assets.unlockableContentInfoArray.size() == 3,
                      "loaded without the three content types");
        for (const auto* list : {&assets.mainStreamLevel(), &assets.fastProgressionLevels()})
            for (const std::string& path : *list)
                fuzz::Require(Inside(path), "loaded a level path leading out of the data folder");
    }
    return 0;
}
