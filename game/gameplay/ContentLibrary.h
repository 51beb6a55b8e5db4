// The templates of the game's content, by the names the catalog and the configuration use
// ("HumanHeadRound", "Obstacle", "ToothBrushClassic", ...), and the maker of level templates.
//
// Recipes are registered once at start-up (RegisterGameContent fills the library with every model of
// the game); tests register their own small fixtures under the same names. A name nobody registered
// resolves to an empty template: Instantiate then builds a bare object, and the first miss of each
// name is logged, so a catalog typo shows in the log instead of crashing the run.
#pragma once

#include "engine/core/Template.h"
#include "game/gameplay/LevelDefinition.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace game {

class ContentLibrary {
public:
    using Recipe = std::function<void(engine::GameObject& root)>;
    // Builds a whole level under `root`: ground, anchor, element parent, toothbrush, finisher, and the
    // Level component carrying the definition's values.
    using LevelRecipe = std::function<void(engine::GameObject& root, const LevelDefinition& level)>;

    static ContentLibrary& Shared();

    void Register(std::string name, Recipe recipe);
    bool Contains(std::string_view name) const;
    // The template named `name`; an empty template (logged once per name) when none is registered.
    const engine::Template& Get(std::string_view name) const;

    void SetLevelRecipe(LevelRecipe recipe) { m_levelRecipe = std::move(recipe); }
    // A template that builds `level` with the level recipe (a copy of the definition is kept inside).
    engine::Template MakeLevelTemplate(const LevelDefinition& level) const;

    // Forgets every recipe (tests).
    void Clear();

private:
    std::unordered_map<std::string, engine::Template> m_templates;
    LevelRecipe m_levelRecipe;
    mutable std::unordered_map<std::string, engine::Template> m_missing;
};

} // namespace game
