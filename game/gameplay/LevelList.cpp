/*
 * The catalog's two lists of level paths are read into one shared store. LoadList does the work
 * for a single list: it checks that each path exists and stays inside the content folder, then
 * hands it to LevelFile. Load stops at the first error and LoadChecking collects them, and both
 * finish through Set, which swaps in the two lists together. Readers get references into the
 * store, so a later Set or Clear changes what they see.
 */
#include "game/gameplay/LevelList.h"

#include "game/core/ApplicationManager.h"
#include "game/core/DataProblems.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/gameplay/LevelFile.h"

#include <algorithm>
#include <system_error>

namespace game {

namespace {

// `file` once symbolic links are resolved lies in `base` (a folder already resolved; empty when it
// could not be).
bool InsideFolder(const std::filesystem::path& base, const std::filesystem::path& file) {
    std::error_code ec;
    if (base.empty())
        return false;
    // Resolves links and ".." steps before comparing, so a path such as "levels/../../other.json"
    // is judged by where it really leads.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, ec);
    if (ec)
        return false;
    auto [baseEnd, resolvedAt] = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
    return baseEnd == base.end() && resolvedAt != resolved.end();
}

// `listKey`: the catalog's key of the list, for errors that name the catalog entry. With `problems`, every
// fault goes there and the other files are still read (a bad one keeps an empty definition).
std::optional<DataFileError> LoadList(const std::filesystem::path& contentFolder, const char* listKey,
                                      const std::vector<std::string>& paths,
                                      std::vector<LevelDefinition>& out, DataProblems* problems = nullptr) {
    const std::string catalog = (contentFolder / GameAssets::kFileName).string();
    // Sized up front so that slot i belongs to catalog entry i, even when an earlier file could
    // not be read.
    std::vector<LevelDefinition> loaded(paths.size());
    std::error_code baseError;
    std::filesystem::path base = std::filesystem::weakly_canonical(contentFolder, baseError);
    // An empty base makes InsideFolder refuse each existing file, so a folder that cannot be
    // resolved ends in errors and not in unchecked reads.
    if (baseError)
        base.clear();
    for (size_t i = 0; i < paths.size(); ++i) {
        // An absolute path in the catalog replaces contentFolder in this join; the InsideFolder
        // check below is what catches it.
        const std::filesystem::path file = contentFolder / paths[i];
        const std::string entry = std::string("/") + listKey + "/" + std::to_string(i);
        std::error_code ec;
        std::optional<DataFileError> error;
        // Existence is tested first, since weakly_canonical also accepts missing paths and the
        // error would then not say that the file is absent. A failed lookup counts as missing.
        if (!std::filesystem::exists(file, ec))
            error = DataFileError(catalog, entry,
                                  "the path of a level file that exists (" + paths[i] + ": no such file)");
        else if (!InsideFolder(base, file))
            error = DataFileError(catalog, entry,
                                  "a level file inside the data folder (" + paths[i] + " leads outside it)");
        else if (problems)
            LevelFile::LoadChecking(file, loaded[i], *problems);
        else
            error = LevelFile::Load(file, loaded[i]);
        // Only the errors returned here need handling: LoadChecking has already put its own into
        // the collector and leaves this one empty.
        if (error && !problems)
            return error;
        if (error)
            problems->Add(*error);
    }
    // Reached only when no error was returned, so the caller's vector is untouched by a failed
    // strict load.
    out = std::move(loaded);
    return std::nullopt;
}

} // namespace

LevelList& LevelList::Shared() {
    static LevelList list;
    return list;
}

std::optional<DataFileError> LevelList::Load(const std::filesystem::path& contentFolder,
                                             const GameAssets& assets) {
    // Both lists go into locals first. If the second one fails, the first is dropped too, and the
    // store never pairs a new mainstream list with an old fast one.
    std::vector<LevelDefinition> mainstream, fast;
    if (std::optional<DataFileError> error =
            LoadList(contentFolder, "mainstreamLevels", assets.mainStreamLevel(), mainstream))
        return error;
    if (std::optional<DataFileError> error =
            LoadList(contentFolder, "fastProgressionLevels", assets.fastProgressionLevels(), fast))
        return error;
    Set(std::move(mainstream), std::move(fast));
    return std::nullopt;
}

void LevelList::LoadChecking(const std::filesystem::path& contentFolder, const GameAssets& assets,
                             DataProblems& problems) {
    std::vector<LevelDefinition> mainstream, fast;
    // The result can be ignored: with a collector, LoadList returns no error.
    LoadList(contentFolder, "mainstreamLevels", assets.mainStreamLevel(), mainstream, &problems);
    LoadList(contentFolder, "fastProgressionLevels", assets.fastProgressionLevels(), fast, &problems);
    Set(std::move(mainstream), std::move(fast));
}

void LevelList::Set(std::vector<LevelDefinition> mainstream, std::vector<LevelDefinition> fastProgression) {
    m_mainstreamLevels = std::move(mainstream);
    m_fastProgressionLevels = std::move(fastProgression);
}

void LevelList::Clear() {
    m_mainstreamLevels.clear();
    m_fastProgressionLevels.clear();
}

const std::vector<LevelDefinition>& LevelList::levels() const {
    // The manager is checked before its configuration is asked for. The choice is made again on
    // each call, so a changed setting shows at the next one.
    const bool fast =
        ApplicationManager::isInitialized() && ApplicationManager::config().game.isFastProgression;
    return levels(fast);
}

} // namespace game
