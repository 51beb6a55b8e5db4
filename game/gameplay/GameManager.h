// The scene-wide owner of the run: the game state, the choice and loading of levels from the saved
// progression, and the record of a level's outcome. One per main scene (Singleton).
#pragma once

#include "game/core/GameEvents.h"
#include "game/core/Singleton.h"
#include "game/gameplay/GameState.h"

#include <cstdint>

namespace engine {
class Camera;
}

namespace game {

class Level;

class GameManager : public Singleton<GameManager> {
public:
    static inline GameEvents::OnLevelStart OnLevelStart;
    static inline GameEvents::OnLevelEnd OnLevelEnd;
    static inline engine::Event<GameState> onStateChange;

    // The gameplay camera (screen rays, labels facing the camera); set by the scene.
    engine::Camera* camera = nullptr;
    // The live level instance; null before the first load.
    Level* currentLevel = nullptr;

    GameState gameState() const { return m_gameState; }
    // Stores the state, then raises onStateChange (also when the value does not change).
    void SetGameState(GameState state);
    int32_t CurrentLevelIndex() const { return m_currentLevelIndex; }
    engine::Camera* MainCamera() const { return m_mainCamera; }

    void StartGame();
    void LoadNextLevel();
    void LevelWon();
    void LevelFailed();

    // Scene-authored.
    bool m_startGameOnLoad = false;
    engine::Camera* m_mainCamera = nullptr;

private:
    int32_t m_currentLevelIndex = 0;
    GameState m_gameState = GameState::InMenu;
    bool m_loading = false;
};

} // namespace game
