/*
 * Converts scenes to names and back; the switch is the one table behind both directions.
 */
#include "game/core/ISceneManager.h"

namespace game {

std::string_view ISceneManager::SceneName(Scene scene) {
    switch (scene) {
    case Scene::InitScene:
        return "InitScene";
    case Scene::MainScene:
        return "MainScene";
    }
    return "";
}

std::optional<ISceneManager::Scene> ISceneManager::SceneFromName(std::string_view name) {
    // Needs build indices that run from 0 to kSceneCount - 1 without gaps.
    for (int i = 0; i < kSceneCount; ++i)
        if (SceneName(static_cast<Scene>(i)) == name)
            return static_cast<Scene>(i);
    return std::nullopt;
}

} // namespace game
