// The player's data: the save record (SavedDatas, one file in the data folder) and the settings
// (PlayerPrefDatas, in the preference store), behind typed accessors. Every setter marks the data
// dirty; SaveDatas() writes both records when, and only when, something changed.
//
// Load (LoadDatas, once at start-up, synchronous):
//   1. settings from the preference store, defaults for absent keys;
//   2. the save file "product.sav", if any: read, then written straight back in the current format.
//      A file whose bytes are not a save (bad envelope, bad JSON, values of the wrong type, far too
//      large) is moved aside to "product.sav.corrupt" (replacing an older one) and play starts from a
//      fresh record. A file the disk will not give (open or read failing) is tried again a few times;
//      if it stays unreadable it is kept untouched: play starts from a fresh record in memory and
//      nothing is written over the file this session. Either way loadNotice() says so, once;
//   3. the record is completed against the catalog (SavedDatas::Repair; does not mark dirty);
//   4. onLoadComplete is raised.
// Saving goes through AtomicFile: the file always holds either the previous or the new save.
//
// The mixer side of the audio settings goes through SetAudioMixer (parameter name, decibels).
#pragma once

#include "engine/core/Event.h"
#include "game/core/ClaimType.h"
#include "game/core/MissionType.h"
#include "game/core/PlayerPrefDatas.h"
#include "game/core/SavedDatas.h"
#include "game/core/UnlockableContent.h"
#include "game/core/UnlockableContentType.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class PreferenceStore;
}

namespace game {

class GameAssets;
class GameConfig;
struct MissionInfo;
struct UnlockableContent;
struct UnlockableContentInfo;

class GameDatas {
public:
    // Raised once the records are loaded, before LoadDatas returns.
    static inline engine::Event<> onLoadComplete;
    // Raised by every equip and unequip of collection content: (item, playFX).
    static inline engine::Event<const UnlockableContent*, bool> onEquipUnlockableContent;

    // Sets an exposed parameter of the audio mixer ("Master", "Music", "Sfx") in decibels.
    using AudioMixerOutput = std::function<void(std::string_view parameter, float decibels)>;

    // `dataFolder` holds the save file; `preferences` the settings. All must outlive this object.
    GameDatas(const GameConfig& config, const GameAssets& assets, engine::PreferenceStore& preferences,
              std::filesystem::path dataFolder);

    void LoadDatas();
    // Writes the save file and the settings keys if dirty, then clears dirty. A failed write logs and
    // leaves the data dirty, so the next call tries again. While a kept save holds the file (see
    // LoadOutcome::Kept) only the settings are written.
    void SaveDatas();
    // Pushes the sound, music and effects settings into the mixer, then clears dirty.
    void LoadSettings();
    // New day: mission slots 0..2 back to not completed / not claimed, the four daily counters to 0.
    void ResetDailySessionValues();

    void SetAudioMixer(AudioMixerOutput output) { m_audioMixer = std::move(output); }

    // What the last LoadDatas did with the save file.
    enum class LoadOutcome {
        Fresh,      // no save file: a first launch
        Loaded,     // the save was read
        MovedAside, // not a save: moved to product.sav.corrupt, play starts fresh
        Kept,       // could not be read (or moved): kept as it is, nothing written over it this session
    };
    LoadOutcome loadOutcome() const { return m_loadOutcome; }
    // A short message for the player about a save that was moved aside or kept; empty when there is
    // nothing to tell. Handed out once: empty after the first call.
    std::string TakeLoadNotice() { return std::exchange(m_loadNotice, std::string()); }
    static constexpr const char* kCorruptSuffix = ".corrupt";

    bool dirty() const { return m_dirty; }
    void SetDirty() { m_dirty = true; }
    const std::filesystem::path& saveFilePath() const { return m_saveFilePath; }
    const SavedDatas& savedDatas() const { return m_savedDatas; }
    const PlayerPrefDatas& playerPrefDatas() const { return m_playerPrefDatas; }
    // Direct access for the collection and mission operations; marks the data dirty.
    SavedDatas& EditSavedDatas() {
        m_dirty = true;
        return m_savedDatas;
    }

    // --- settings ---
    bool isSoundActive() const { return m_playerPrefDatas.soundActive; }
    // Also sets the mixer's "Master" to 0 dB when on, -80 dB when off.
    void SetIsSoundActive(bool value);
    bool isVibrationActive() const { return m_playerPrefDatas.vibrationActive; }
    void SetIsVibrationActive(bool value) { Store(m_playerPrefDatas.vibrationActive, value); }
    float musicVolume() const { return m_playerPrefDatas.musicVolume; }
    // Also sets the mixer's "Music" to value * 80 - 80 dB.
    void SetMusicVolume(float value);
    float sfxVolume() const { return m_playerPrefDatas.sfxVolume; }
    // Also sets the mixer's "Sfx" to value * 80 - 80 dB.
    void SetSfxVolume(float value);
    bool enableOENotifications() const { return m_playerPrefDatas.enableOENotifications; }
    void SetEnableOENotifications(bool value) { Store(m_playerPrefDatas.enableOENotifications, value); }

    // --- save record fields (lastDailyGiftDateStamp is the stored lastDailyGiftDate) ---
    uint32_t lastApplicationLaunchTime() const { return m_savedDatas.lastApplicationLaunchTime; }
    void SetLastApplicationLaunchTime(uint32_t value) {
        Store(m_savedDatas.lastApplicationLaunchTime, value);
    }
    uint32_t consecutiveDaysLaunches() const { return m_savedDatas.consecutiveDaysLaunches; }
    void SetConsecutiveDaysLaunches(uint32_t value) { Store(m_savedDatas.consecutiveDaysLaunches, value); }
    uint32_t lastApplicationQuitTime() const { return m_savedDatas.lastApplicationQuitTime; }
    void SetLastApplicationQuitTime(uint32_t value) { Store(m_savedDatas.lastApplicationQuitTime, value); }
    uint32_t firstApplicationLaunchTime() const { return m_savedDatas.firstApplicationLaunchTime; }
    void SetFirstApplicationLaunchTime(uint32_t value) {
        Store(m_savedDatas.firstApplicationLaunchTime, value);
    }
    uint32_t sessionCount() const { return m_savedDatas.sessionCount; }
    void SetSessionCount(uint32_t value) { Store(m_savedDatas.sessionCount, value); }
    uint32_t lifeTimeCollect() const { return m_savedDatas.lifeTimeCollect; }
    void SetLifeTimeCollect(uint32_t value) { Store(m_savedDatas.lifeTimeCollect, value); }
    int32_t rateboxShown() const { return m_savedDatas.rateboxShown; }
    void SetRateboxShown(int32_t value) { Store(m_savedDatas.rateboxShown, value); }
    bool fakeRVRetryUsed() const { return m_savedDatas.fakeRVRetryUsed; }
    void SetFakeRVRetryUsed(bool value) { Store(m_savedDatas.fakeRVRetryUsed, value); }
    bool fakeRVclaimMultiplierUsed() const { return m_savedDatas.fakeRVclaimMultiplierUsed; }
    void SetFakeRVclaimMultiplierUsed(bool value) { Store(m_savedDatas.fakeRVclaimMultiplierUsed, value); }
    const std::string& playerName() const { return m_savedDatas.playerName; }
    void SetPlayerName(std::string value) { Store(m_savedDatas.playerName, std::move(value)); }
    uint64_t softCurrency() const { return m_savedDatas.softCurrency; }
    // `amount`, or what is left below the largest balance when adding all of it would wrap: what a
    // gain can pay.
    uint64_t CappedSoftGain(uint64_t amount) const {
        return std::min(amount, std::numeric_limits<uint64_t>::max() - m_savedDatas.softCurrency);
    }
    void SetSoftCurrency(uint64_t value) { Store(m_savedDatas.softCurrency, value); }
    uint64_t hardCurrency() const { return m_savedDatas.hardCurrency; }
    void SetHardCurrency(uint64_t value) { Store(m_savedDatas.hardCurrency, value); }
    int32_t keyCount() const { return m_savedDatas.keyCount; }
    void SetKeyCount(int32_t value) { Store(m_savedDatas.keyCount, value); }
    float levelGiftProgression() const { return m_savedDatas.levelGiftProgression; }
    void SetLevelGiftProgression(float value) { Store(m_savedDatas.levelGiftProgression, value); }
    float levelGpeProgression() const { return m_savedDatas.levelGpeProgression; }
    void SetLevelGpeProgression(float value) { Store(m_savedDatas.levelGpeProgression, value); }
    int32_t progressionStepIndex() const { return m_savedDatas.progressionStepIndex; }
    void SetProgressionStepIndex(int32_t value) { Store(m_savedDatas.progressionStepIndex, value); }
    int32_t gemUpgradeLevel() const { return m_savedDatas.gemUpgradeLevel; }
    void SetGemUpgradeLevel(int32_t value) { Store(m_savedDatas.gemUpgradeLevel, value); }
    int32_t finisherUpgradeLevel() const { return m_savedDatas.finisherUpgradeLevel; }
    void SetFinisherUpgradeLevel(int32_t value) { Store(m_savedDatas.finisherUpgradeLevel, value); }
    int32_t feverUpgradeLevel() const { return m_savedDatas.feverUpgradeLevel; }
    void SetFeverUpgradeLevel(int32_t value) { Store(m_savedDatas.feverUpgradeLevel, value); }
    uint32_t lastDailyGiftDateStamp() const { return m_savedDatas.lastDailyGiftDate; }
    void SetLastDailyGiftDateStamp(uint32_t value) { Store(m_savedDatas.lastDailyGiftDate, value); }
    int32_t levelProgression() const { return m_savedDatas.levelProgression; }
    void SetLevelProgression(int32_t value) { Store(m_savedDatas.levelProgression, value); }
    int32_t postGameLevelDoneCount() const { return m_savedDatas.postGameLevelDoneCount; }
    void SetPostGameLevelDoneCount(int32_t value) { Store(m_savedDatas.postGameLevelDoneCount, value); }
    int32_t totalLevelDoneCount() const { return m_savedDatas.totalLevelDoneCount; }
    void SetTotalLevelDoneCount(int32_t value) { Store(m_savedDatas.totalLevelDoneCount, value); }
    int32_t enviroProgression() const { return m_savedDatas.enviroProgression; }
    void SetEnviroProgression(int32_t value) { Store(m_savedDatas.enviroProgression, value); }
    bool haveCompleteTutorial() const { return m_savedDatas.haveCompleteTutorial; }
    void SetHaveCompleteTutorial(bool value) { Store(m_savedDatas.haveCompleteTutorial, value); }
    const std::vector<UnlockableContentData>& unlockableContentDataList() const {
        return m_savedDatas.unlockableContentDataList;
    }
    void SetUnlockableContentDataList(std::vector<UnlockableContentData> value) {
        Store(m_savedDatas.unlockableContentDataList, std::move(value));
    }
    const std::vector<UnlockableMultiContentData>& unlockableMultiContentDataList() const {
        return m_savedDatas.unlockableMultiContentDataList;
    }
    void SetUnlockableMultiContentDataList(std::vector<UnlockableMultiContentData> value) {
        Store(m_savedDatas.unlockableMultiContentDataList, std::move(value));
    }
    bool missionUnlocked() const { return m_savedDatas.missionUnlocked; }
    void SetMissionUnlocked(bool value) { Store(m_savedDatas.missionUnlocked, value); }
    uint32_t dayCount() const { return m_savedDatas.dayCount; }
    void SetDayCount(uint32_t value) { Store(m_savedDatas.dayCount, value); }
    uint64_t dailySessionSoftCurrencyGained() const { return m_savedDatas.dailySessionSoftCurrencyGained; }
    void SetDailySessionSoftCurrencyGained(uint64_t value) {
        Store(m_savedDatas.dailySessionSoftCurrencyGained, value);
    }
    int32_t missionCompletedCountProgression() const { return m_savedDatas.missionCompletedCountProgression; }
    void SetMissionCompletedCountProgression(int32_t value) {
        Store(m_savedDatas.missionCompletedCountProgression, value);
    }
    int32_t dailySessionLevelFinishedCount() const { return m_savedDatas.dailySessionLevelFinishedCount; }
    void SetDailySessionLevelFinishedCount(int32_t value) {
        Store(m_savedDatas.dailySessionLevelFinishedCount, value);
    }
    int32_t dailySessionFeverCount() const { return m_savedDatas.dailySessionFeverCount; }
    void SetDailySessionFeverCount(int32_t value) { Store(m_savedDatas.dailySessionFeverCount, value); }
    int32_t dailySessionHeadCleanedCount() const { return m_savedDatas.dailySessionHeadCleanedCount; }
    void SetDailySessionHeadCleanedCount(int32_t value) {
        Store(m_savedDatas.dailySessionHeadCleanedCount, value);
    }
    const std::vector<bool>& dailyMissionClaimeds() const { return m_savedDatas.dailyMissionClaimeds; }
    void SetDailyMissionClaimeds(std::vector<bool> value) {
        Store(m_savedDatas.dailyMissionClaimeds, std::move(value));
    }
    const std::vector<bool>& dailyMissionCompleteds() const { return m_savedDatas.dailyMissionCompleteds; }
    void SetDailyMissionCompleteds(std::vector<bool> value) {
        Store(m_savedDatas.dailyMissionCompleteds, std::move(value));
    }

    // --- computed ---
    // gemUpgradeIncrease * gemUpgradeLevel + 1
    float currentGemUpgradeLevel() const;
    // finisherUpgradeIncrease * finisherUpgradeLevel + 1
    float currentFinisherUpgradeLevel() const;
    // feverStartMultiplier + feverUpgradeIncrease * feverUpgradeLevel
    float currentFeverUpgradeLevel() const;
    // Index of the current environment: every levelPerEnviro levels won (every levelCountToUnlockGpe
    // levels from the fifth unlock step on in fast progression), wrapping around the catalog's
    // environments. Divisions truncate toward zero; a divisor or an environment count of 0 gives 0.
    int32_t currentEnviro() const;
    // 1970-01-01 UTC plus the stored seconds.
    std::chrono::sys_seconds lastDailyGiftDate() const;
    // True when at least 24 hours passed since the last daily gift (always true for "never").
    bool hasDailyGiftAvailable(uint32_t utcNow) const;
    // lastDailyGiftDate := utcNow; marks dirty.
    void UpdateLastDailyGiftDate(uint32_t utcNow) { SetLastDailyGiftDateStamp(utcNow); }

    // --- mission slots (0..2; an index outside the lists logs and reads false / changes nothing) ---
    bool GetDailyMissionCompleted(int index) const;
    void SetDailyMissionCompleted(int index);
    bool GetDailyMissionClaimed(int index) const;
    void SetDailyMissionClaimed(int index);
    // Mission `index` of today's set: dailyMissions[dayCount % day sets]; null without day sets or when
    // the set is shorter.
    const MissionInfo* GetCurrentMission(int index) const;
    // The progress of today's mission `missionIndex` against its target (the soft-currency counter
    // counts as its low 32 bits, signed); reaching the target flags the slot completed, for good until
    // the new day. A slot without a mission reads 0 / 0, not completed.
    void SetCurrentMissionCompletion(int missionIndex, int32_t& current, int32_t& target, bool& completed);
    // Today's counter of a mission type, as the completion test reads it (no flag is set).
    int32_t MissionCounter(MissionType type) const;
    // A slot completed and not claimed, or else the chest ready (missionCompletedCountProgression at
    // missionCountToUnlockBigReward or above).
    bool HasDailyMissionToClaim() const;

    // --- collection content (the catalog's content types and the two per-type saved records) ---
    // Types and indices are not validated beyond the containers: an unknown type reads as an empty
    // array / null item and changes nothing (logged). Random draws use engine::Random::Shared().
    // Equip and unequip operations raise onEquipUnlockableContent(item, true) after the change.
    const std::vector<UnlockableContent>& GetUnlockableContentArray(UnlockableContentType type) const;
    // Item `index` of the type, null when out of range.
    const UnlockableContent* GetUnlockableContent(UnlockableContentType type, int index) const;
    // Position of `content` in its type's array, -1 when it is not one of the catalog's items.
    int GetContentIndex(const UnlockableContent* content) const;
    bool TypeAllowMultiEquip(UnlockableContentType type) const;
    bool TypeAllowMultiEquip(int typeIndex) const;
    // The equipped item of a single-equip type.
    const UnlockableContent* GetCurrentUnlockableContent(UnlockableContentType type) const;
    void SetCurrentUnlockableContent(UnlockableContentType type, int index);
    void SetCurrentUnlockableContent(const UnlockableContent* content);
    // Multi-equip: adds the index to the equipped list if absent; raises the event in every case.
    void EquipUnlockableMultiContent(UnlockableContentType type, int index);
    void EquipUnlockableMultiContent(const UnlockableContent* content);
    // Multi-equip: removes the index only while at least two are equipped; raises the event in every case.
    void UnequipUnlockableMultiContent(UnlockableContentType type, int index);
    void UnequipUnlockableMultiContent(const UnlockableContent* content);
    // True when newly unlocked; neither equips nor raises the event.
    bool UnlockContent(UnlockableContentType type, int index);
    bool UnlockContent(const UnlockableContent* content);
    bool IsContentUnlocked(UnlockableContentType type, int index) const;
    bool IsContentUnlocked(const UnlockableContent* content) const;
    // The claim type is not consulted.
    bool IsContentUnlocked(UnlockableContentType type, int index, ClaimType claimType) const;
    // Shop-claimed items of the type that are still locked.
    int RandomUnlockableContentRemainingCount(UnlockableContentType type) const;
    bool HasRandomUnlockableContentRemaining() const;
    bool HasRandomUnlockableContentRemaining(UnlockableContentType type) const;
    // A uniform draw among the type's remaining items (n = 0: the remaining count): the item and its
    // index. Requires a remaining item (callers check); returns {null, -1} when the walk finds none.
    std::pair<const UnlockableContent*, int>
    SelectRandomUnlockableContent(UnlockableContentType type, int randomUnlockableContentRemainingCount);
    // A type with items remaining (equal odds per type), then a draw in it; null when none remains.
    const UnlockableContent* SelectRandomUnlockableContent();
    // Draw in the type, unlock the drawn item, return it (no equip, no event).
    const UnlockableContent* UnlockRandomUnlockableContent(UnlockableContentType type,
                                                           int randomUnlockableContentRemainingCount);
    // Every Shop-claimed locked item, types in catalog order, items in array order.
    std::vector<const UnlockableContent*> GetRemainingAvailableContent() const;
    // Up to three distinct remaining items in draw order (the count argument is not used).
    std::vector<const UnlockableContent*> SelectRandomUnlockableContent(int listCount);
    // firstBuyPrice while the type's record holds fewer than two unlocked items, else classicBuyPrice.
    int GetContentCurrentPrice(UnlockableContentType type) const;
    int GetContentCurrentPrice(int typeIndex) const;
    // The balance (as a signed 32-bit number) buys a random item of the type, or a first purchase.
    bool HasShopPurchaseAvailable(UnlockableContentType type) const;
    bool HasShopPurchaseAvailable() const;
    // The saved records of a type (null for a type without one).
    const UnlockableContentData* GetContentData(UnlockableContentType type) const;
    const UnlockableMultiContentData* GetMultiContentData(UnlockableContentType type) const;
    const std::vector<UnlockableContentData>& unlockableContentDataArray() const {
        return m_savedDatas.unlockableContentDataList;
    }
    void SetUnlockableContentDataArray(std::vector<UnlockableContentData> value) {
        SetUnlockableContentDataList(std::move(value));
    }
    const std::vector<UnlockableMultiContentData>& unlockableMultiContentDataArray() const {
        return m_savedDatas.unlockableMultiContentDataList;
    }
    void SetUnlockableMultiContentDataArray(std::vector<UnlockableMultiContentData> value) {
        SetUnlockableMultiContentDataList(std::move(value));
    }

private:
    template <typename T, typename V>
    void Store(T& field, V&& value) {
        field = std::forward<V>(value);
        m_dirty = true;
    }
    void LoadPlayerPrefs();
    void LoadSaveFile();
    void MoveAsideUnreadable(const std::string& why);
    void KeepUnreadable(const std::string& why);
    void SetMixer(std::string_view parameter, float decibels) const;
    const UnlockableContentInfo* FindInfo(UnlockableContentType type) const;
    // The record of `type` that holds its unlocked list (multi-equip record for a multi-equip type).
    const std::vector<int32_t>* UnlockedList(UnlockableContentType type) const;
    std::vector<int32_t>* EditUnlockedList(UnlockableContentType type);
    UnlockableContentData* EditContentData(UnlockableContentType type);
    UnlockableMultiContentData* EditMultiContentData(UnlockableContentType type);

    const GameConfig& m_config;
    const GameAssets& m_assets;
    engine::PreferenceStore& m_preferences;
    std::filesystem::path m_saveFilePath;
    AudioMixerOutput m_audioMixer;

    SavedDatas m_savedDatas;
    PlayerPrefDatas m_playerPrefDatas;
    bool m_dirty = false;
    LoadOutcome m_loadOutcome = LoadOutcome::Fresh;
    std::string m_loadNotice;
    bool m_keptLogged = false;
};

} // namespace game
