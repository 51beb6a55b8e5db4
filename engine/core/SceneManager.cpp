/*
 * Keeps scene builders by build index and swaps the active scene in two stages. LoadScene() only
 * records a request, and ProcessPendingLoad() later tears down the old scene, runs the builder and
 * announces the result.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

SceneManager::SceneManager() : m_active(std::make_unique<Scene>(-1, "Untitled")) {}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    m_builders[buildIndex] = Entry{std::move(name), std::move(builder)};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(int buildIndex) {
    if (!IsRegistered(buildIndex)) {
        Log::Error("Scene with build index {} is not registered", buildIndex);
        return nullptr;
    }
    // A later request made before the load replaces this one.
    m_pendingIndex = buildIndex;
    m_pendingOperation = std::make_shared<AsyncOperation>();
    return m_pendingOperation;
}

void SceneManager::ProcessPendingLoad() {
    if (m_pendingIndex < 0)
        return;
    int index = m_pendingIndex;
    auto operation = std::move(m_pendingOperation);
    // Cleared first so that a LoadScene() call from a callback or builder below stays pending for
    // a later pass.
    m_pendingIndex = -1;

    Runtime& runtime = Runtime::Current();
    for (GameObject* root : m_active->GetRootGameObjects())
        runtime.Destroy(root);
    runtime.ProcessDestroyQueue();

    const Entry& entry = m_builders.at(index);
    // The old Scene object must outlive nothing: every object that pointed at it is gone.
    m_active = std::make_unique<Scene>(index, entry.name);
    {
        // The scope closes before the operation is marked done, so listeners find the built
        // objects already awake.
        Runtime::ConstructionScope scope;
        entry.builder();
    }
    if (operation) {
        operation->isDone = true;
        operation->progress = 1.0f;
    }
    sceneLoaded.Raise(*m_active);
}

} // namespace engine
