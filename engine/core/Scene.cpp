/*
 * Finds a scene's roots by walking the current runtime's objects, since the scene itself keeps no
 * list of them.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    Runtime::Current().ForEachObject([&](GameObject& go) {
        if (!go.transform().parent() && go.scene() == this && !go.IsDestroying())
            roots.push_back(&go);
    });
    return roots;
}

} // namespace engine
