// The application manager: the one object that lives for the whole run. It sits in the start-up scene,
// survives every scene load and owns (by reference) the configuration, the catalog and the player data
// that the rest of the game reads through its static accessors.
//
// Start-up:
//   Awake   a second manager destroys itself; otherwise it becomes `singleton` (an Application
//           Singleton: it survives loads) and picks the number-format culture from the system language.
//   Start   remote overrides (GameConfig::Inititialize), the one-second rewarded-video availability
//           watcher, then the synchronous load of settings and save; its onLoadComplete starts Load.
//   Load    one step per frame: haptics switch, rating prompt, session count, audio settings, frame
//           rate, launch check of the clock.
// Saving: every currency change arms a one-second save timer (unscaled time); pause, quit and
// destruction save at once. Saving writes only when the data is dirty.
//
// Launch clock (static state, main thread): timestamps are unsigned 32-bit UTC seconds; day
// comparisons use the UTC day of the year; the next-day timer fires one second after local midnight
// (engine::WallClock's offset) on real time.
#pragma once

#include "engine/core/Event.h"
#include "engine/platform/Cultures.h"
#include "game/core/GameEvents.h"
#include "game/core/ISceneManager.h"
#include "game/core/Singleton.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace engine {
class RatingPrompt;
class RemoteSettings;
class RewardedVideos;
} // namespace engine

namespace game {

class GameAssets;
class GameConfig;
class GameDatas;
struct GameSettings;

class ApplicationManager : public Singleton<ApplicationManager, SingletonScope::Application> {
public:
    // What the start-up scene gives the manager. Everything must outlive it; the services may be null
    // (no videos, no remote values, no rating prompt).
    struct SceneReferences {
        GameConfig* gameConfig = nullptr;
        GameAssets* gameAssets = nullptr;
        GameDatas* gameDatas = nullptr;
        engine::RatingPrompt* ratingPrompt = nullptr;
        engine::RewardedVideos* rewardedVideos = nullptr;
        engine::RemoteSettings* remoteSettings = nullptr;
    };
    // Set by the scene builder before the object wakes.
    void SetSceneReferences(const SceneReferences& references);

    // --- static state ---
    static inline ApplicationManager*& singleton = instance;
    // The scene manager of the scene loaded last (set by ASceneManager at creation).
    static inline ISceneManager* currentSceneManager = nullptr;

    // The launch check has run (true for the rest of the process).
    static inline bool utcInitialized = false;
    // The moment of the launch check.
    static inline uint32_t utcLaunchTime = 0;
    // Now minus the last pause or quit, at launch and resume.
    static inline std::chrono::seconds timeSinceLastAppQuit{0};
    // Now minus the first launch, at launch.
    static inline std::chrono::seconds timeSinceFirstLaunch{0};
    // A new day started during this run.
    static inline bool newDay = false;

    // --- static events ---
    // The new soft / hard currency total, after each change made through this class.
    static inline GameEvents::onSoftChange onSoftChange;
    static inline GameEvents::onHardChange onHardChange;
    // The watcher saw canWatchRewardedVideo() change; carries the new value.
    static inline GameEvents::onRewardedVideoAvailabilityChange onRewardedVideoAvailabilityChange;
    // A new day started (daily reset).
    static inline GameEvents::onDayChange onDayChange;
    // The launch or resume check of the clock has run.
    static inline engine::Event<> onUTCTimeUpdated;

    // --- static accessors (valid once the instance exists) ---
    static GameDatas& datas();
    static GameConfig& config();
    static GameAssets& assets();
    // The tuning values in use: the configuration's while an application manager exists, the code
    // defaults otherwise (a component tested on its own).
    static const GameSettings& gameSettings();
    static bool isInitialized() { return singleton != nullptr; }
    static bool isAdsEnabled();
    // Ads enabled, network reachable and a video ready; false without a manager.
    static bool canWatchRewardedVideo();
    static const std::string& applicationVersion();
    // The culture picked at creation for number formatting.
    static const engine::CultureInfo& currentCulture() { return s_currentCulture; }
    // The platform pieces the manager was given (null when absent or without a manager).
    static engine::RewardedVideos* rewardedVideos();
    static engine::RatingPrompt* ratingPrompt();

    // --- static operations ---
    // Arms (or re-arms) the one-second save timer; writes nothing itself.
    static void SaveGameDatas();
    // Unsigned 64-bit arithmetic; then SaveGameDatas() and the change event with the total read back.
    // Removing more soft currency than the balance is a caller's mistake: it logs an error and changes
    // nothing (no save, no event). Spending goes through TrySpend.
    static void AddSoftCurrency(uint64_t amount);
    static void RemoveSoftCurrency(uint64_t amount);
    // Pays `amount` of soft currency (as RemoveSoftCurrency) and returns true when the balance covers
    // it; returns false and changes nothing when it does not. Purchases pay through this, so a repeated
    // click cannot pay twice for what the balance covers once.
    [[nodiscard]] static bool TrySpend(uint64_t amount);
    // The same arithmetic on the hard currency, without the guard (no purchase spends it).
    static void AddHardCurrency(uint64_t amount);
    static void RemoveHardCurrency(uint64_t amount);
    static void SetCurrentSceneManager(ISceneManager* sceneManager);
    // SaveGameDatas(), then an asynchronous load of the scene (by name: logged and ignored when unknown).
    static void LoadScene(ISceneManager::Scene scene);
    static void LoadScene(std::string_view sceneName);
    // "Master" to -80 dB; UnMuteSound: 0 dB when the sound setting is on, else -80 dB.
    static void MuteSound();
    static void UnMuteSound();
    // Ends the application (the quit callbacks run, then the loop stops).
    static void Quit();
    // Seconds left on the save timer; not above 0 when idle.
    static float timeBeforeSave() { return m_timeBeforeSave; }

    // --- launch clock ---
    // utcLaunchTime + whole seconds of real time since the process started.
    static uint32_t utcTime();
    static std::chrono::sys_seconds ConvertTimeStampToDateTime(uint32_t timestamp);
    // The launch check: first launch, consecutive days, new day, next-day timer.
    static void CheckAppLaunchTimes();
    // The resume check: last launch time, new day, next-day timer re-armed.
    static void CheckAppFocusTimes();
    // The daily reset: daily values cleared, dayCount + 1, newDay, onDayChange.
    static void SetNewDayValues();

    // --- instance state ---
    // Last availability the watcher announced.
    bool lastRewardedVideoAvailable = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::Sequence Load();
    engine::Sequence RewardedVideoWatcher();
    engine::Sequence NextDayTimer();
    void OnLoadComplete();
    void StartNextDayTimer();
    static void RecordQuitTime();
    static void ResetStaticState();

    static inline float m_timeBeforeSave = 0.0f;
    static inline engine::CultureInfo s_currentCulture;

    GameConfig* m_gameConfig = nullptr;
    GameAssets* m_gameAssets = nullptr;
    GameDatas* m_gameDatas = nullptr;
    engine::RatingPrompt* m_ratingPrompt = nullptr;
    engine::RewardedVideos* m_rewardedVideos = nullptr;
    engine::RemoteSettings* m_remoteSettings = nullptr;
    engine::SequenceHandle m_nextDayTimer;
    // From Start until the save has loaded.
    engine::Connection m_loadComplete;
};

} // namespace game
