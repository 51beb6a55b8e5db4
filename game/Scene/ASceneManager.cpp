#include "game/Scene/ASceneManager.h"

#include "engine/core/Runtime.h"
#include "game/UI/AUIManager.h"
#include "game/core/ApplicationManager.h"

namespace game {

std::string_view ASceneManager::SceneName(Scene scene) {
    switch (scene) {
    case Scene::InitScene:
        return "InitScene";
    case Scene::MainScene:
        return "MainScene";
    }
    return "";
}

std::optional<ASceneManager::Scene> ASceneManager::SceneFromName(std::string_view name) {
    for (int i = 0; i < kSceneCount; ++i)
        if (SceneName(static_cast<Scene>(i)) == name)
            return static_cast<Scene>(i);
    return std::nullopt;
}

void ASceneManager::SetSceneReady() {
    onSceneReady.Raise();
}

void ASceneManager::Awake() {
    if (!ApplicationManager::isInitialized()) {
        engine::Runtime::Current().sceneManager().LoadScene(static_cast<int>(Scene::InitScene));
        return;
    }
    ApplicationManager::SetCurrentSceneManager(this);
    if (m_UIManager)
        m_UIManager->sceneManager = this;
}

} // namespace game
