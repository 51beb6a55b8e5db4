#include "game/gameplay/ContentLibrary.h"

#include "engine/core/Log.h"

namespace game {

ContentLibrary& ContentLibrary::Shared() {
    static ContentLibrary library;
    return library;
}

void ContentLibrary::Register(std::string name, Recipe recipe) {
    engine::Template entry{name, std::move(recipe)};
    m_missing.erase(name);
    m_templates[std::move(name)] = std::move(entry);
}

bool ContentLibrary::Contains(std::string_view name) const {
    return m_templates.find(std::string(name)) != m_templates.end();
}

const engine::Template& ContentLibrary::Get(std::string_view name) const {
    const std::string key(name);
    if (auto found = m_templates.find(key); found != m_templates.end())
        return found->second;
    // Only the first miss inserts and logs; later ones return the same entry.
    auto [slot, inserted] = m_missing.try_emplace(key);
    if (inserted) {
        engine::Log::Warning("[ContentLibrary] no template named \"{}\"", key);
        slot->second.name = key;
        slot->second.build = [](engine::GameObject&) {};
    }
    return slot->second;
}

engine::Template ContentLibrary::MakeLevelTemplate(const LevelDefinition& level) const {
    engine::Template result;
    result.name = level.name;
    if (!m_levelRecipe) {
        engine::Log::Warning("[ContentLibrary] no level recipe registered");
        result.build = [](engine::GameObject&) {};
        return result;
    }
    // The lambda holds its own copy of the recipe, so a later Clear does not affect it.
    result.build = [recipe = m_levelRecipe, level](engine::GameObject& root) { recipe(root, level); };
    return result;
}

void ContentLibrary::Clear() {
    m_templates.clear();
    m_missing.clear();
    m_levelRecipe = nullptr;
}

} // namespace game
