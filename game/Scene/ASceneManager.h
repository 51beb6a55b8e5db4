// Base of the scene managers of every scene but the start-up one. At creation it ties its scene to the
// application manager (SetCurrentSceneManager) and gives its UI manager this scene manager; a scene
// started without the start-up scene loads the start-up scene instead.
//
// `Scene` names the two scenes: the value's name is the scene's name, its number the build index.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <optional>
#include <string_view>

namespace game {

class AUIManager;

class ASceneManager : public engine::Behaviour {
public:
    enum class Scene { InitScene = 0, MainScene = 1 };
    static constexpr int kSceneCount = 2;
    static std::string_view SceneName(Scene scene);
    // The scene of a name ("InitScene", "MainScene"), none for any other text.
    static std::optional<Scene> SceneFromName(std::string_view name);

    // Raised by SetSceneReady once a scene manager has finished its start step.
    static inline engine::Event<> onSceneReady;
    static void SetSceneReady();

    // The scene's UI manager (authored; may be null). Scene managers hide it with their own typed UI().
    AUIManager* UI() const { return m_UIManager; }
    void SetUIManager(AUIManager* manager) { m_UIManager = manager; }

    // Creation step: see the top of this file.
    void Awake() override;
    // Asked by the UI manager when the player backs out of the root panel. Base: nothing.
    virtual void OnQuit() {}

protected:
    AUIManager* m_UIManager = nullptr;
};

} // namespace game
