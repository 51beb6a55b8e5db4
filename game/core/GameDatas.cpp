#include "game/core/GameDatas.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/PlayerPrefKey.h"

namespace game {

namespace {

// A save is a few kilobytes; anything far larger is not one of ours.
constexpr size_t kMaxSaveBytes = 1024 * 1024;
constexpr uint32_t kSecondsPerDay = 24 * 60 * 60;

} // namespace

GameDatas::GameDatas(const GameConfig& config, const GameAssets& assets, engine::PreferenceStore& preferences,
                     std::filesystem::path dataFolder)
    : m_config(config), m_assets(assets), m_preferences(preferences),
      m_saveFilePath(std::move(dataFolder) / SavedDatas::kFileName) {}

void GameDatas::LoadDatas() {
    LoadPlayerPrefs();
    m_savedDatas = SavedDatas{};
    LoadSaveFile();
    m_savedDatas.Repair(m_assets.unlockableContentInfoArray.size(),
                        static_cast<size_t>(m_assets.UnlockableMultiContentInfoCount()));
    onLoadComplete.Raise();
}

void GameDatas::LoadPlayerPrefs() {
    m_playerPrefDatas = PlayerPrefDatas{};
    PlayerPrefDatas& p = m_playerPrefDatas;
    auto readBool = [&](const char* key, bool& field) {
        if (m_preferences.HasKey(key))
            field = m_preferences.GetInt(key, field ? 1 : 0) != 0;
    };
    auto readFloat = [&](const char* key, float& field) {
        if (m_preferences.HasKey(key))
            field = m_preferences.GetFloat(key, field);
    };
    readBool(PlayerPrefKey::SoundActive, p.soundActive);
    readBool(PlayerPrefKey::VibrationActive, p.vibrationActive);
    readFloat(PlayerPrefKey::SfxVolume, p.sfxVolume);
    readFloat(PlayerPrefKey::MusicVolume, p.musicVolume);
    readBool(PlayerPrefKey::EnableOENotifications, p.enableOENotifications);
    readBool(PlayerPrefKey::FirstTimeOEPopup, p.firstTimeOEPopup);
}

void GameDatas::LoadSaveFile() {
    std::string bytes, error;
    switch (engine::AtomicFile::Read(m_saveFilePath, bytes, error, kMaxSaveBytes)) {
    case engine::AtomicFile::ReadStatus::Missing:
        return;
    case engine::AtomicFile::ReadStatus::Failed:
        break;
    case engine::AtomicFile::ReadStatus::Ok: {
        SavedDatas loaded = m_savedDatas;
        if (!loaded.ReadSaveBytes(bytes, error))
            break;
        m_savedDatas = std::move(loaded);
        // Written straight back, so a file from an older or newer build takes the current form. If that
        // fails the file that was just read is still there and still good.
        std::string writeError;
        if (!engine::AtomicFile::Write(m_saveFilePath, m_savedDatas.ToSaveBytes(), writeError))
            engine::Log::Warning("{}: could not rewrite the save: {}", SavedDatas::kFileName, writeError);
        return;
    }
    }

    engine::Log::Warning("{}: unreadable save deleted, starting fresh ({})", SavedDatas::kFileName, error);
    std::string removeError;
    if (!engine::AtomicFile::Remove(m_saveFilePath, removeError))
        engine::Log::Error("{}: {}", SavedDatas::kFileName, removeError);
}

void GameDatas::SaveDatas() {
    if (!m_dirty)
        return;
    bool ok = true;
    std::string error;
    if (!engine::AtomicFile::Write(m_saveFilePath, m_savedDatas.ToSaveBytes(), error)) {
        engine::Log::Error("{}: save failed: {}", SavedDatas::kFileName, error);
        ok = false;
    }
    const PlayerPrefDatas& p = m_playerPrefDatas;
    m_preferences.SetInt(PlayerPrefKey::SoundActive, p.soundActive ? 1 : 0);
    m_preferences.SetInt(PlayerPrefKey::VibrationActive, p.vibrationActive ? 1 : 0);
    m_preferences.SetFloat(PlayerPrefKey::MusicVolume, p.musicVolume);
    m_preferences.SetFloat(PlayerPrefKey::SfxVolume, p.sfxVolume);
    m_preferences.SetInt(PlayerPrefKey::FirstTimeOEPopup, p.firstTimeOEPopup ? 1 : 0);
    ok = m_preferences.Save() && ok;
    if (ok)
        m_dirty = false;
}

void GameDatas::LoadSettings() {
    SetIsSoundActive(m_playerPrefDatas.soundActive);
    SetMusicVolume(m_playerPrefDatas.musicVolume);
    SetSfxVolume(m_playerPrefDatas.sfxVolume);
    m_dirty = false;
}

void GameDatas::ResetDailySessionValues() {
    for (size_t slot = 0; slot < SavedDatas::kDailyMissionSlotCount; ++slot) {
        if (slot < m_savedDatas.dailyMissionCompleteds.size())
            m_savedDatas.dailyMissionCompleteds[slot] = false;
        if (slot < m_savedDatas.dailyMissionClaimeds.size())
            m_savedDatas.dailyMissionClaimeds[slot] = false;
    }
    m_savedDatas.dailySessionFeverCount = 0;
    m_savedDatas.dailySessionHeadCleanedCount = 0;
    m_savedDatas.dailySessionLevelFinishedCount = 0;
    m_savedDatas.dailySessionSoftCurrencyGained = 0;
    m_dirty = true;
}

void GameDatas::SetMixer(std::string_view parameter, float decibels) const {
    if (m_audioMixer)
        m_audioMixer(parameter, decibels);
}

void GameDatas::SetIsSoundActive(bool value) {
    Store(m_playerPrefDatas.soundActive, value);
    SetMixer("Master", value ? 0.0f : -80.0f);
}

void GameDatas::SetMusicVolume(float value) {
    Store(m_playerPrefDatas.musicVolume, value);
    SetMixer("Music", value * 80.0f - 80.0f);
}

void GameDatas::SetSfxVolume(float value) {
    Store(m_playerPrefDatas.sfxVolume, value);
    SetMixer("Sfx", value * 80.0f - 80.0f);
}

float GameDatas::currentGemUpgradeLevel() const {
    return m_config.game.gemUpgradeIncrease * static_cast<float>(m_savedDatas.gemUpgradeLevel) + 1.0f;
}

float GameDatas::currentFinisherUpgradeLevel() const {
    return m_config.game.finisherUpgradeIncrease * static_cast<float>(m_savedDatas.finisherUpgradeLevel) +
           1.0f;
}

float GameDatas::currentFeverUpgradeLevel() const {
    return m_config.game.feverStartMultiplier +
           m_config.game.feverUpgradeIncrease * static_cast<float>(m_savedDatas.feverUpgradeLevel);
}

int32_t GameDatas::currentEnviro() const {
    const auto count = static_cast<int64_t>(m_assets.enviros.size());
    if (count == 0)
        return 0;
    // 64-bit intermediate values: a tampered save may hold any 32-bit count.
    const int64_t done = m_savedDatas.totalLevelDoneCount;
    if (m_config.game.isFastProgression) {
        if (m_savedDatas.progressionStepIndex < 5)
            return 0;
        const int64_t divisor = m_config.game.levelCountToUnlockGpe;
        if (divisor == 0)
            return 0;
        return static_cast<int32_t>(((done - 1) / divisor) % count);
    }
    const int64_t divisor = m_config.game.levelPerEnviro;
    if (divisor == 0)
        return 0;
    return static_cast<int32_t>((done / divisor) % count);
}

std::chrono::sys_seconds GameDatas::lastDailyGiftDate() const {
    return std::chrono::sys_seconds(std::chrono::seconds(m_savedDatas.lastDailyGiftDate));
}

bool GameDatas::hasDailyGiftAvailable(uint32_t utcNow) const {
    const uint32_t last = m_savedDatas.lastDailyGiftDate;
    if (last == 0)
        return true;
    return static_cast<int64_t>(utcNow) - static_cast<int64_t>(last) >= kSecondsPerDay;
}

bool GameDatas::GetDailyMissionCompleted(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_savedDatas.dailyMissionCompleteds.size()) {
        engine::Log::Warning("GetDailyMissionCompleted: no mission slot {}", index);
        return false;
    }
    return m_savedDatas.dailyMissionCompleteds[static_cast<size_t>(index)];
}

void GameDatas::SetDailyMissionCompleted(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_savedDatas.dailyMissionCompleteds.size()) {
        engine::Log::Warning("SetDailyMissionCompleted: no mission slot {}", index);
        return;
    }
    m_savedDatas.dailyMissionCompleteds[static_cast<size_t>(index)] = true;
    m_dirty = true;
}

bool GameDatas::GetDailyMissionClaimed(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_savedDatas.dailyMissionClaimeds.size()) {
        engine::Log::Warning("GetDailyMissionClaimed: no mission slot {}", index);
        return false;
    }
    return m_savedDatas.dailyMissionClaimeds[static_cast<size_t>(index)];
}

void GameDatas::SetDailyMissionClaimed(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_savedDatas.dailyMissionClaimeds.size()) {
        engine::Log::Warning("SetDailyMissionClaimed: no mission slot {}", index);
        return;
    }
    m_savedDatas.dailyMissionClaimeds[static_cast<size_t>(index)] = true;
    m_dirty = true;
}

} // namespace game
