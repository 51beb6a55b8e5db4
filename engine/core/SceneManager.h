// Scenes by build index. A scene is a builder function that creates its objects; LoadScene destroys
// every object not marked to survive loads and builds the new scene at the end of the current frame,
// so the load completes on a later frame than the call.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    SceneManager();
    void Register(int buildIndex, std::string name, Builder builder);
    bool IsRegistered(int buildIndex) const { return m_builders.count(buildIndex) != 0; }

    // Starts loading; returns nullptr (and logs) for an unknown index.
    std::shared_ptr<AsyncOperation> LoadScene(int buildIndex);
    Scene& activeScene() { return *m_active; }
    Scene& persistentScene() { return m_persistent; }

    // Raised after a scene has been built.
    Event<Scene&> sceneLoaded;

    // Runtime internals: carry out a pending load (end of frame).
    bool HasPendingLoad() const { return m_pendingIndex >= 0; }
    void ProcessPendingLoad();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::map<int, Entry> m_builders;
    std::unique_ptr<Scene> m_active;
    Scene m_persistent{-1, "DontDestroyOnLoad"};
    int m_pendingIndex = -1;
    std::shared_ptr<AsyncOperation> m_pendingOperation;
};

} // namespace engine
