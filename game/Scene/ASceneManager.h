// Base of the scene managers of every scene but the start-up one. At creation it ties its scene to the
// application manager (SetCurrentSceneManager) and gives its UI manager this scene manager; a scene
// started without the start-up scene loads the start-up scene instead.
//
// `Scene`, SceneName and SceneFromName come from ISceneManager, the side the application manager sees.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/core/ISceneManager.h"

namespace game {

class AUIManager;

class ASceneManager : public engine::Behaviour, public ISceneManager {
public:
    // Raised by SetSceneReady once a scene manager has finished its start step.
    static inline engine::Event<> onSceneReady;
    static void SetSceneReady();

    // The scene's UI manager (authored; may be null). Scene managers hide it with their own typed UI().
    AUIManager* UI() const { return m_UIManager; }
    void SetUIManager(AUIManager* manager) { m_UIManager = manager; }

    // Creation step: see the top of this file.
    void Awake() override;
    // Asked by the UI manager when the player backs out of the root panel. Base: nothing.
    void OnQuit() override {}

protected:
    AUIManager* m_UIManager = nullptr;
};

} // namespace game
