// The start-up scene (build index 0): the application manager, the logo screen and the platform
// services' start-up screen. Once the services report themselves ready and the application manager
// has run its start step, this screen loads the main scene (build index 1) asynchronously. The logo
// stays up at least for its fade-in.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/ApplicationManager.h"

#include <functional>

namespace game {

class InitSceneManager : public engine::Behaviour {
public:
    // Whether the platform services have finished their own start-up (empty: ready at once).
    using ReadyCheck = std::function<bool()>;

    // Builds the scene's objects: the application manager (given `references`), the logo screen and
    // this start-up screen.
    static void Build(const ApplicationManager::SceneReferences& references, ReadyCheck servicesReady = {});

    void SetServicesReady(ReadyCheck servicesReady) { m_servicesReady = std::move(servicesReady); }

    void Start() override;

private:
    engine::Sequence LoadMainScene();

    ReadyCheck m_servicesReady;
};

} // namespace game
