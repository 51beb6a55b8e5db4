/*
 * Runs start-up, currency changes, delayed saving and the day clock on static state shared through
 * the singleton. Control passes from Start through the data's load event into Load, whose last
 * step, the launch check, sets utcInitialized. Quit stamps and the choice between launch and
 * resume check depend on that flag. A currency change goes into the player data, arms one shared
 * countdown that Update turns into a save, and then raises its event. The clock checks and the
 * midnight timer meet in SetNewDayValues.
 */
#include "game/core/ApplicationManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/platform/RatingPrompt.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/RewardedVideos.h"
#include "engine/platform/WallClock.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/LaunchClock.h"
#include "game/core/Vibration.h"

#include <cassert>

namespace game {

namespace {

// Widening to signed 64 bits before subtracting keeps a clock that was set back from wrapping:
// from 100 to 40 gives -60 seconds, not a huge positive span.
std::chrono::seconds SecondsBetween(uint32_t from, uint32_t to) {
    return std::chrono::seconds{int64_t{to} - int64_t{from}};
}

} // namespace

void ApplicationManager::SetSceneReferences(const SceneReferences& references) {
    m_gameConfig = references.gameConfig;
    m_gameAssets = references.gameAssets;
    m_gameDatas = references.gameDatas;
    m_ratingPrompt = references.ratingPrompt;
    m_rewardedVideos = references.rewardedVideos;
    m_remoteSettings = references.remoteSettings;
}

// --- accessors ---

GameDatas& ApplicationManager::datas() {
    // Needs both an awake manager and its scene references, so SetSceneReferences has to come
    // before the first caller.
    assert(singleton && singleton->m_gameDatas && "ApplicationManager::datas() before the manager exists");
    return *singleton->m_gameDatas;
}

GameConfig& ApplicationManager::config() {
    assert(singleton && singleton->m_gameConfig && "ApplicationManager::config() before the manager exists");
    return *singleton->m_gameConfig;
}

const GameSettings& ApplicationManager::gameSettings() {
    // Static, so the returned reference stays valid after the call when no manager exists.
    static const GameSettings kDefaults;
    return isInitialized() ? config().game : kDefaults;
}

GameAssets& ApplicationManager::assets() {
    assert(singleton && singleton->m_gameAssets && "ApplicationManager::assets() before the manager exists");
    return *singleton->m_gameAssets;
}

bool ApplicationManager::isAdsEnabled() {
    return singleton && singleton->m_gameConfig && singleton->m_gameConfig->application.enableAds;
}

bool ApplicationManager::canWatchRewardedVideo() {
    // isAdsEnabled() is false without a manager, so testing it first makes the dereference of
    // singleton valid.
    if (!isAdsEnabled() || !singleton->m_rewardedVideos)
        return false;
    const engine::RewardedVideos& videos = *singleton->m_rewardedVideos;
    return videos.HasNetwork() && videos.IsReady();
}

const std::string& ApplicationManager::applicationVersion() {
    return config().application.version;
}

engine::RewardedVideos* ApplicationManager::rewardedVideos() {
    return singleton ? singleton->m_rewardedVideos : nullptr;
}

engine::RatingPrompt* ApplicationManager::ratingPrompt() {
    return singleton ? singleton->m_ratingPrompt : nullptr;
}

// --- operations ---

void ApplicationManager::SaveGameDatas() {
    m_timeBeforeSave = 1.0f;
}

void ApplicationManager::AddSoftCurrency(uint64_t amount) {
    GameDatas& data = datas();
    data.SetSoftCurrency(data.softCurrency() + amount);
    SaveGameDatas();
    // Raised last, so listeners already read the new balance from the data.
    onSoftChange.Raise(data.softCurrency());
}

void ApplicationManager::RemoveSoftCurrency(uint64_t amount) {
    GameDatas& data = datas();
    const uint64_t balance = data.softCurrency();
    // A caller that skipped its affordability check must not wrap the balance around to 2^64 - 1.
    if (amount > balance) {
        engine::Log::Error("RemoveSoftCurrency: cannot remove {} soft currency from a balance of {}; the "
                           "balance is left unchanged",
                           amount, balance);
        return;
    }
    data.SetSoftCurrency(balance - amount);
    SaveGameDatas();
    onSoftChange.Raise(data.softCurrency());
}

bool ApplicationManager::TrySpend(uint64_t amount) {
    // An exact match is enough: a price of 50 with a balance of 50 pays and leaves 0. Since larger
    // amounts return here, the error branch of RemoveSoftCurrency is not reached from this path.
    if (amount > datas().softCurrency())
        return false;
    RemoveSoftCurrency(amount);
    return true;
}

void ApplicationManager::AddHardCurrency(uint64_t amount) {
    GameDatas& data = datas();
    data.SetHardCurrency(data.hardCurrency() + amount);
    SaveGameDatas();
    onHardChange.Raise(data.hardCurrency());
}

void ApplicationManager::RemoveHardCurrency(uint64_t amount) {
    GameDatas& data = datas();
    data.SetHardCurrency(data.hardCurrency() - amount);
    SaveGameDatas();
    onHardChange.Raise(data.hardCurrency());
}

void ApplicationManager::SetCurrentSceneManager(ISceneManager* sceneManager) {
    currentSceneManager = sceneManager;
}

void ApplicationManager::LoadScene(ISceneManager::Scene scene) {
    SaveGameDatas();
    engine::Runtime::Current().sceneManager().LoadScene(static_cast<int>(scene));
}

void ApplicationManager::LoadScene(std::string_view sceneName) {
    std::optional<ISceneManager::Scene> scene = ISceneManager::SceneFromName(sceneName);
    if (!scene) {
        // An unknown name still arms the save timer, as the other overload does, but the current
        // scene stays.
        SaveGameDatas();
        engine::Log::Error("Scene '{}' couldn't be loaded: it is not in the build", sceneName);
        return;
    }
    LoadScene(*scene);
}

void ApplicationManager::MuteSound() {
    engine::AudioMixer::Shared().SetFloat("Master", engine::AudioMixer::kMinDecibels);
}

void ApplicationManager::UnMuteSound() {
    // Goes back to the player's sound setting instead of plain full volume, so ending a temporary
    // mute does not switch on sound the player turned off. Without a manager or data the mixer
    // stays muted.
    const bool soundOn = singleton && singleton->m_gameDatas && singleton->m_gameDatas->isSoundActive();
    engine::AudioMixer::Shared().SetFloat("Master", soundOn ? 0.0f : engine::AudioMixer::kMinDecibels);
}

void ApplicationManager::Quit() {
    engine::Runtime::Current().RequestQuit();
}

// --- launch clock ---

uint32_t ApplicationManager::utcTime() {
    // Without a runtime the elapsed part is 0 and the result is the launch stamp itself.
    const double real =
        engine::Runtime::HasCurrent() ? engine::Runtime::Current().time().realtimeSinceStartup : 0.0;
    // Held at the last 32-bit second rather than wrapping to 1970.
    return engine::saturating::Add(utcLaunchTime, engine::saturating::FromFloat<uint32_t>(real));
}

std::chrono::sys_seconds ApplicationManager::ConvertTimeStampToDateTime(uint32_t timestamp) {
    return std::chrono::sys_seconds{std::chrono::seconds{timestamp}};
}

void ApplicationManager::CheckAppLaunchTimes() {
    GameDatas& data = datas();
    // One reading of the clock serves the whole check, so the day comparisons and the elapsed
    // times agree even when a second or a day rolls over meanwhile.
    const uint32_t now = engine::WallClock::Shared().UtcNowStamp();
    const uint32_t lastLaunch = data.lastApplicationLaunchTime();
    const uint32_t lastQuit = data.lastApplicationQuitTime();

    // Zero means no first launch is recorded yet. Filling it before the subtraction below makes a
    // very first run report 0 seconds.
    if (data.firstApplicationLaunchTime() == 0)
        data.SetFirstApplicationLaunchTime(now);
    timeSinceFirstLaunch = SecondsBetween(data.firstApplicationLaunchTime(), now);
    utcLaunchTime = now;

    const int today = LaunchClock::DayOfYear(now);
    if (LaunchClock::DayOfYear(lastQuit) != today)
        SetNewDayValues();

    // With the last launch on day 41, day 42 extends the streak by one and day 45 restarts it at
    // 1. A second launch on day 41 gives 0 and leaves it alone.
    const int daysSinceLastLaunch = today - LaunchClock::DayOfYear(lastLaunch);
    if (daysSinceLastLaunch == 1)
        data.SetConsecutiveDaysLaunches(data.consecutiveDaysLaunches() + 1);
    else if (daysSinceLastLaunch > 1)
        data.SetConsecutiveDaysLaunches(1);

    // A zero stamp means no quit was recorded; subtracting it would report the whole time since
    // 1970 as absence.
    if (lastQuit != 0)
        timeSinceLastAppQuit = SecondsBetween(lastQuit, now);

    // Set before the event, so a listener that checks the flag already sees the clock as ready.
    utcInitialized = true;
    onUTCTimeUpdated.Raise();
    if (singleton)
        singleton->StartNextDayTimer();
}

void ApplicationManager::CheckAppFocusTimes() {
    GameDatas& data = datas();
    const uint32_t now = engine::WallClock::Shared().UtcNowStamp();
    const uint32_t lastQuit = data.lastApplicationQuitTime();

    data.SetLastApplicationLaunchTime(now);
    if (LaunchClock::DayOfYear(lastQuit) != LaunchClock::DayOfYear(now))
        SetNewDayValues();
    timeSinceLastAppQuit = SecondsBetween(lastQuit, now);

    onUTCTimeUpdated.Raise();
    if (singleton)
        singleton->StartNextDayTimer();
}

void ApplicationManager::SetNewDayValues() {
    // The data is reset and the day counted before the event, so listeners to onDayChange read the
    // new day's values.
    datas().ResetDailySessionValues();
    datas().SetDayCount(datas().dayCount() + 1);
    newDay = true;
    onDayChange.Raise();
}

// --- lifecycle ---

void ApplicationManager::Awake() {
    Singleton::Awake();
    // A duplicate stops here, before it can replace the culture the surviving manager picked.
    if (IsDuplicate())
        return;
    s_currentCulture = engine::Cultures::PickForLanguage(engine::Cultures::SystemLanguage());
    engine::Cultures::SetCurrent(s_currentCulture);
}

void ApplicationManager::Start() {
    if (IsDuplicate())
        return;
    // The lambda captures this local pointer, not the manager, and answers with an empty string
    // when there is no remote service. The overrides go in before the watcher starts, because the
    // watcher reads enableAds.
    engine::RemoteSettings* remote = m_remoteSettings;
    config().Inititialize(
        [remote](std::string_view key) { return remote ? remote->GetString(key) : std::string(); });

    StartSequence(RewardedVideoWatcher());

    datas().SetAudioMixer([](std::string_view parameter, float decibels) {
        engine::AudioMixer::Shared().SetFloat(parameter, decibels);
    });
    // Connected before LoadDatas, which loads synchronously: a later connection would miss the
    // event, and Load would not start.
    m_loadComplete = GameDatas::onLoadComplete.Connect<&ApplicationManager::OnLoadComplete>(this);
    datas().LoadDatas();
}

void ApplicationManager::Update() {
    if (IsDuplicate() || m_timeBeforeSave <= 0.0f)
        return;
    // Each SaveGameDatas call sets the countdown back to 1 second, so changes at 0.0 s and 0.5 s
    // end in one save at about 1.5 s. Once at or below 0 it stays idle until armed again.
    m_timeBeforeSave -= engine::Time::UnscaledDeltaTime();
    if (m_timeBeforeSave <= 0.0f)
        datas().SaveDatas();
}

void ApplicationManager::OnApplicationPause(bool paused) {
    if (IsDuplicate())
        return;
    engine::Log::Info("OnApplicationPause : {}", paused ? "True" : "False");
    if (paused) {
        RecordQuitTime();
        // RecordQuitTime saves only after the launch check has run; this call covers a pause that
        // comes earlier.
        datas().SaveDatas();
    } else if (utcInitialized) {
        CheckAppFocusTimes();
    } else {
        CheckAppLaunchTimes();
    }
}

void ApplicationManager::OnApplicationQuit() {
    if (IsDuplicate())
        return;
    RecordQuitTime();
    datas().SaveDatas();
}

void ApplicationManager::OnDestroy() {
    // Only the registered manager may save and clear the statics; any other object would wipe the
    // state of the live one.
    if (IsDuplicate() || singleton != this)
        return;
    if (m_gameDatas)
        m_gameDatas->SaveDatas();
    // Empties the slot with the rest of the static state.
    ResetStaticState();
}

void ApplicationManager::OnLoadComplete() {
    // Disconnecting first keeps a later load of the data from running the start-up steps a second
    // time.
    m_loadComplete.Disconnect();
    StartSequence(Load());
}

engine::Sequence ApplicationManager::Load() {
    Vibration::SetHapticsActive(datas().isVibrationActive());
    co_await engine::NextFrame();

    if (m_ratingPrompt) {
        engine::RatingPrompt::Settings settings;
        settings.minimumCustomEventCount = 0;
        // In hours: 0.0333 x 60 is a delay of 2 minutes after launch.
        settings.delayAfterLaunchHours = 0.033333335f;
        settings.postponeCooldownHours = 8.0f;
        m_ratingPrompt->Configure(settings);
        m_ratingPrompt->Initialize();
    }
    co_await engine::NextFrame();

    datas().SetSessionCount(datas().sessionCount() + 1);
    co_await engine::NextFrame();

    // Also clears dirty: the session count goes out with the next save that has something else to write.
    datas().LoadSettings();
    co_await engine::NextFrame();

    // The runtime takes its fixed step from the frame rate; vertical sync is the window platform's.
    engine::Runtime::Current().SetTargetFrameRate(config().application.targetFrameRate);
    co_await engine::NextFrame();

    // Comes last, so a quit during the frames before it finds utcInitialized false and records no
    // quit stamp.
    CheckAppLaunchTimes();
}

engine::Sequence ApplicationManager::RewardedVideoWatcher() {
    while (true) {
        const bool available = canWatchRewardedVideo();
        // Compares with the last announced value, which starts as false, so listeners hear nothing
        // until a video first becomes available. A change that reverts between two polls goes
        // unnoticed.
        if (available != lastRewardedVideoAvailable) {
            lastRewardedVideoAvailable = available;
            onRewardedVideoAvailabilityChange.Raise(available);
        }
        co_await engine::Seconds(1.0f);
    }
}

// One sequence for the whole chain of timers: each turn arms the wait to the next local midnight.
engine::Sequence ApplicationManager::NextDayTimer() {
    while (true) {
        const int64_t seconds =
            LaunchClock::SecondsToNextLocalMidnight(engine::WallClock::Shared().LocalNow());
        // The extra second puts the wake-up past midnight: with 3600 seconds left it waits 3601.
        // The next turn then measures to the following midnight instead of finding the same one
        // again.
        const float wait = static_cast<float>(seconds + 1);
        engine::Log::Info("NextDayIn : {} seconds",
                          engine::Cultures::FormatFloat(wait, engine::Cultures::Invariant()));
        co_await engine::RealSeconds(wait);
        SetNewDayValues();
    }
}

void ApplicationManager::StartNextDayTimer() {
    // Launch and every resume come through here. Without stopping the earlier sequence, several
    // timers would run and each would count the same midnight as another day.
    StopSequence(m_nextDayTimer);
    m_nextDayTimer = StartSequence(NextDayTimer());
}

void ApplicationManager::RecordQuitTime() {
    // Before the launch check utcLaunchTime is 0, so utcTime() would give a stamp seconds after
    // 1970 and overwrite the real last quit.
    if (!utcInitialized)
        return;
    datas().SetLastApplicationQuitTime(utcTime());
    datas().SaveDatas();
}

void ApplicationManager::ResetStaticState() {
    // These statics outlive the object, so they are cleared by hand; a manager created later then
    // starts with no pending save and runs its own launch check.
    singleton = nullptr;
    currentSceneManager = nullptr;
    utcInitialized = false;
    utcLaunchTime = 0;
    timeSinceLastAppQuit = {};
    timeSinceFirstLaunch = {};
    newDay = false;
    m_timeBeforeSave = 0.0f;
}

} // namespace game
