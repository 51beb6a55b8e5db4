// The scene-wide owner of the run: the game state, the choice and loading of levels from the saved
// progression, and the record of a level's outcome. One per main scene (Singleton).
//
// Levels come from LevelList (the parsed level files of the catalog's lists); a load destroys the live
// level, waits a frame (so the old level's singletons and subscriptions are gone), then instantiates
// the level template built by ContentLibrary::MakeLevelTemplate and keeps the Level on its root.
// Loads are frame-stepped sequences owned by the manager; a request while one runs is dropped.
// Debug keys (key-down edges, every state): T clears haveCompleteTutorial, W wins, L fails.
#pragma once

#include "engine/core/Template.h"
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

    // The live level of the scene's manager, or null (no manager, or before the first load).
    static Level* LiveLevel() { return instance ? instance->currentLevel : nullptr; }

    GameState gameState() const { return m_gameState; }
    // Stores the state, then raises onStateChange (also when the value does not change).
    void SetGameState(GameState state);
    int32_t CurrentLevelIndex() const { return m_currentLevelIndex; }
    engine::Camera* MainCamera() const { return m_mainCamera; }
    bool IsLoading() const { return m_loading; }

    // State InGame, then OnLevelStart.
    void StartGame();
    // Loads the level the saved progression points at (ChooseLevelIndex), then sets InMenu at once.
    void LoadNextLevel();
    // Load by index into the current level list; an index outside the list loads the last level but
    // CurrentLevelIndex keeps the requested value. Ends with the start progression event.
    void LoadLevel(int32_t levelIndex);
    // Load of a given level template (cheat menu): ends with InMenu and OnLevelStart, no analytics.
    void LoadLevel(const engine::Template& levelTemplate, int32_t index);
    // Destroys the live level's object, if any.
    void RemoveCurrentLevel();
    // Records the win (progression and counters) and arms the one-second save.
    void LevelWon();
    void LevelFailed();

    // The level index for a list of `levelCount` levels, progression `levelProgression`, skip count
    // `skipCount` and post-game wins `postGameDone`: the first level not won, then a cycle over the
    // list without its first `skipCount` levels (from 0 when that is the whole list or more).
    static int32_t ChooseLevelIndex(int32_t levelCount, int32_t levelProgression, int32_t skipCount,
                                    int32_t postGameDone);

    // Scene-authored.
    bool m_startGameOnLoad = false;
    engine::Camera* m_mainCamera = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Destroys the live level, then waits until it is gone.
    engine::Sequence WaitForLevelRemoval();
    engine::Sequence LoadLevelByIndex(int32_t levelIndex);
    engine::Sequence LoadLevelByTemplate(engine::Template levelTemplate, int32_t index);
    // Instantiates `levelTemplate` as the new live level.
    void InstantiateLevel(const engine::Template& levelTemplate);

    engine::Handle<engine::GameObject> m_currentLevelObject;
    int32_t m_currentLevelIndex = 0;
    GameState m_gameState = GameState::InMenu;
    bool m_loading = false;
};

} // namespace game
