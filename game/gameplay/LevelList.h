// The parsed level files of the catalog's two level lists (mainstream and fast progression), loaded
// once at start-up and read by GameManager whenever it loads a level. Index i of a list is the level
// file at position i of the catalog's list.
#pragma once

#include "game/core/DataFileError.h"
#include "game/gameplay/LevelDefinition.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace game {

class DataProblems;
class GameAssets;

class LevelList {
public:
    static LevelList& Shared();

    // Reads every level file of both lists of `assets`, paths relative to `contentFolder`. Stops at the
    // first bad file and returns its error (the lists are then left as they were). A file that does not
    // exist, or that lies outside `contentFolder` once links are followed, is reported at the catalog
    // entry that names it ("catalog.json: /mainstreamLevels/3: ...").
    std::optional<DataFileError> Load(const std::filesystem::path& contentFolder, const GameAssets& assets);
    // Reads both lists as Load does, without stopping at a fault: every fault and warning goes to
    // `problems`, and the lists hold what could be read.
    void LoadChecking(const std::filesystem::path& contentFolder, const GameAssets& assets,
                      DataProblems& problems);
    // Replaces both lists (tests, tools).
    void Set(std::vector<LevelDefinition> mainstream, std::vector<LevelDefinition> fastProgression);
    void Clear();

    const std::vector<LevelDefinition>& mainStreamLevel() const { return m_mainstreamLevels; }
    const std::vector<LevelDefinition>& fastProgressionLevels() const { return m_fastProgressionLevels; }
    const std::vector<LevelDefinition>& levels(bool fastProgression) const {
        return fastProgression ? m_fastProgressionLevels : m_mainstreamLevels;
    }
    // The list played now: fast progression when the configuration says so (mainstream without an
    // application manager).
    const std::vector<LevelDefinition>& levels() const;

private:
    std::vector<LevelDefinition> m_mainstreamLevels;
    std::vector<LevelDefinition> m_fastProgressionLevels;
};

} // namespace game
