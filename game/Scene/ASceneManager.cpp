/*
 * Registers the scene with the application manager in Awake and links the UI manager back to it.
 */
#include "game/Scene/ASceneManager.h"

#include "engine/core/Runtime.h"
#include "game/UI/AUIManager.h"
#include "game/core/ApplicationManager.h"

namespace game {

void ASceneManager::SetSceneReady() {
    onSceneReady.Raise();
}

void ASceneManager::Awake() {
    if (!ApplicationManager::isInitialized()) {
        engine::Runtime::Current().sceneManager().LoadScene(static_cast<int>(Scene::InitScene));
        // Leaves before registering, so a scene about to be replaced never becomes the current
        // one.
        return;
    }
    ApplicationManager::SetCurrentSceneManager(this);
    if (m_UIManager)
        m_UIManager->sceneManager = this;
}

} // namespace game
