// What the application manager and the panel framework know of a scene's manager: the scenes by name
// and build index, and the quit request. Scene/ASceneManager implements it, so core/ and UI/ hold the
// scene manager through this interface and need nothing from Scene/.
//
// `Scene` names the two scenes: the value's name is the scene's name, its number the build index.
#pragma once

#include <optional>
#include <string_view>

namespace game {

class ISceneManager {
public:
    enum class Scene { InitScene = 0, MainScene = 1 };
    static constexpr int kSceneCount = 2;
    static std::string_view SceneName(Scene scene);
    // The scene of a name ("InitScene", "MainScene"), none for any other text.
    static std::optional<Scene> SceneFromName(std::string_view name);

    // Asked by the UI manager when the player backs out of the root panel.
    virtual void OnQuit() = 0;

protected:
    virtual ~ISceneManager() = default;
};

} // namespace game
