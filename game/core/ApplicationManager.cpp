#include "game/core/ApplicationManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/RewardedVideos.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"

#include <cassert>

namespace game {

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
    assert(singleton && singleton->m_gameDatas && "ApplicationManager::datas() before the manager exists");
    return *singleton->m_gameDatas;
}

GameConfig& ApplicationManager::config() {
    assert(singleton && singleton->m_gameConfig && "ApplicationManager::config() before the manager exists");
    return *singleton->m_gameConfig;
}

GameAssets& ApplicationManager::assets() {
    assert(singleton && singleton->m_gameAssets && "ApplicationManager::assets() before the manager exists");
    return *singleton->m_gameAssets;
}

bool ApplicationManager::isAdsEnabled() {
    return singleton && singleton->m_gameConfig && singleton->m_gameConfig->application.enableAds;
}

bool ApplicationManager::canWatchRewardedVideo() {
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
    onSoftChange.Raise(data.softCurrency());
}

void ApplicationManager::RemoveSoftCurrency(uint64_t amount) {
    GameDatas& data = datas();
    data.SetSoftCurrency(data.softCurrency() - amount);
    SaveGameDatas();
    onSoftChange.Raise(data.softCurrency());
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

void ApplicationManager::SetCurrentSceneManager(ASceneManager* sceneManager) {
    currentSceneManager = sceneManager;
}

void ApplicationManager::LoadScene(ASceneManager::Scene scene) {
    SaveGameDatas();
    engine::Runtime::Current().sceneManager().LoadScene(static_cast<int>(scene));
}

void ApplicationManager::LoadScene(std::string_view sceneName) {
    std::optional<ASceneManager::Scene> scene = ASceneManager::SceneFromName(sceneName);
    if (!scene) {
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
    const bool soundOn = singleton && singleton->m_gameDatas && singleton->m_gameDatas->isSoundActive();
    engine::AudioMixer::Shared().SetFloat("Master", soundOn ? 0.0f : engine::AudioMixer::kMinDecibels);
}

void ApplicationManager::Quit() {
    engine::Runtime::Current().RequestQuit();
}

// --- launch clock ---

uint32_t ApplicationManager::utcTime() {
    const double real =
        engine::Runtime::HasCurrent() ? engine::Runtime::Current().time().realtimeSinceStartup : 0.0;
    return utcLaunchTime + static_cast<uint32_t>(real);
}

std::chrono::sys_seconds ApplicationManager::ConvertTimeStampToDateTime(uint32_t timestamp) {
    return std::chrono::sys_seconds{std::chrono::seconds{timestamp}};
}

void ApplicationManager::CheckAppLaunchTimes() {}

void ApplicationManager::CheckAppFocusTimes() {}

void ApplicationManager::SetNewDayValues() {
    datas().ResetDailySessionValues();
    datas().SetDayCount(datas().dayCount() + 1);
    newDay = true;
    onDayChange.Raise();
}

// --- lifecycle ---

void ApplicationManager::Awake() {
    if (singleton) {
        m_isDuplicate = true;
        engine::Runtime::Current().Destroy(&gameObject());
        return;
    }
    singleton = this;
    engine::Runtime::Current().DontDestroyOnLoad(&gameObject());
    s_currentCulture = engine::Cultures::PickForLanguage(engine::Cultures::SystemLanguage());
    engine::Cultures::SetCurrent(s_currentCulture);
}

void ApplicationManager::Start() {
    if (m_isDuplicate)
        return;
}

void ApplicationManager::Update() {
    if (m_isDuplicate || m_timeBeforeSave <= 0.0f)
        return;
    m_timeBeforeSave -= engine::Time::UnscaledDeltaTime();
    if (m_timeBeforeSave <= 0.0f)
        datas().SaveDatas();
}

void ApplicationManager::OnApplicationPause(bool paused) {
    if (m_isDuplicate)
        return;
    engine::Log::Info("OnApplicationPause : {}", paused ? "True" : "False");
}

void ApplicationManager::OnApplicationQuit() {
    if (m_isDuplicate)
        return;
    RecordQuitTime();
    datas().SaveDatas();
}

void ApplicationManager::OnDestroy() {
    if (m_isDuplicate || singleton != this)
        return;
    if (m_gameDatas)
        m_gameDatas->SaveDatas();
    ResetStaticState();
}

engine::Sequence ApplicationManager::Load() {
    co_return;
}

engine::Sequence ApplicationManager::RewardedVideoWatcher() {
    co_return;
}

engine::Sequence ApplicationManager::NextDayTimer() {
    co_return;
}

void ApplicationManager::OnLoadComplete() {}

void ApplicationManager::StartNextDayTimer() {}

void ApplicationManager::RecordQuitTime() {
    if (!utcInitialized)
        return;
    datas().SetLastApplicationQuitTime(utcTime());
    datas().SaveDatas();
}

void ApplicationManager::ResetStaticState() {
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
