// The glue between the application and the game: what app::Application calls through its seams.
//
// LoadContent (the content loader, on the application's worker thread): reads the authored data
// (config.json, catalog.json and every level file of the catalog's two level lists, from the content
// folder; a fault throws app::LaunchError with exit code 2 and the one-line message naming the file, the
// JSON path and what was expected) and picks the culture of the system's language ahead of the start-up
// scene. RegisterScenes (the scene registrar) loads the content itself when nobody has, creates the player
// data over the data folder and the platform services (simulated rewarded videos, remote settings,
// analytics log, rating prompt), and registers InitScene (build index 0) and MainScene (1).
// SetupAutomation (the automation setup): the protocol commands `ads`, `video` and `autoplay`, the state
// fields of the player data and of the run, the interface's state fields and the analytics feed of
// `events`.
//
// The entry owns everything it creates and must outlive the application's run.
#pragma once

#include "app/LaunchOptions.h"
#include "game/core/ApplicationManager.h"

#include <memory>

namespace engine {
class AutomationServer;
class PreferenceStore;
class RatingPrompt;
class RemoteSettings;
class Runtime;
class SimulatedRewardedVideos;
} // namespace engine

namespace game {
class GameAssets;
class GameConfig;
class GameDatas;
} // namespace game

namespace app {

class Application;

class GameEntry {
public:
    GameEntry();
    ~GameEntry();
    GameEntry(const GameEntry&) = delete;
    GameEntry& operator=(const GameEntry&) = delete;

    // Touches neither the runtime nor the platform: safe on a thread of its own before RegisterScenes.
    void LoadContent(const LaunchOptions& options);
    void RegisterScenes(engine::Runtime& runtime, const LaunchOptions& options);
    void SetupAutomation(engine::AutomationServer& server, engine::Runtime& runtime,
                         const LaunchOptions& options);
    // --autoplay N: the bot plays N levels end to end through the application's frames, then the
    // application quits. Prints "autoplay: won N levels in F frames (S s of game time)" to standard
    // error; exit 1 when a level is not won within a generous budget of game time.
    int Autoplay(Application& application, int levels);

    // What the start-up scene hands the application manager (valid after RegisterScenes).
    game::ApplicationManager::SceneReferences references() const;
    engine::SimulatedRewardedVideos* rewardedVideos() const { return m_rewardedVideos.get(); }

private:
    bool m_contentLoaded = false;
    std::unique_ptr<game::GameConfig> m_config;
    std::unique_ptr<game::GameAssets> m_assets;
    std::unique_ptr<engine::PreferenceStore> m_preferences;
    std::unique_ptr<game::GameDatas> m_datas;
    std::unique_ptr<engine::RemoteSettings> m_remoteSettings;
    std::unique_ptr<engine::SimulatedRewardedVideos> m_rewardedVideos;
    std::unique_ptr<engine::RatingPrompt> m_ratingPrompt;
};

} // namespace app
