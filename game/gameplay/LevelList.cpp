#include "game/gameplay/LevelList.h"

#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/gameplay/LevelFile.h"

namespace game {

namespace {

std::optional<DataFileError> LoadList(const std::filesystem::path& contentFolder,
                                      const std::vector<std::string>& paths,
                                      std::vector<LevelDefinition>& out) {
    std::vector<LevelDefinition> loaded(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        if (std::optional<DataFileError> error = LevelFile::Load(contentFolder / paths[i], loaded[i]))
            return error;
    }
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
    std::vector<LevelDefinition> mainstream, fast;
    if (std::optional<DataFileError> error = LoadList(contentFolder, assets.mainStreamLevel(), mainstream))
        return error;
    if (std::optional<DataFileError> error = LoadList(contentFolder, assets.fastProgressionLevels(), fast))
        return error;
    Set(std::move(mainstream), std::move(fast));
    return std::nullopt;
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
    const bool fast =
        ApplicationManager::isInitialized() && ApplicationManager::config().game.isFastProgression;
    return levels(fast);
}

} // namespace game
