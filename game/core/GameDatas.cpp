/*
 * Loads, holds and saves the player's record and settings, and answers the game's questions about
 * progress, missions and collection content from them. LoadDatas fills both records, then
 * LoadSettings pushes the audio settings into the mixer. From there, setters and content
 * operations change memory and raise one shared dirty flag, and SaveDatas writes when it finds
 * that flag up. The outcome of the load also steers saving: a save file that had to be kept is not
 * written over. Content operations go from a type's number to its catalog entry and its saved
 * record, and the random draws and shop checks share one test of what is still available.
 */
#include "game/core/GameDatas.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/MissionInfo.h"
#include "game/core/PlayerPrefKey.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace game {

namespace {

// A save is a few kilobytes; anything far larger is not one of ours.
constexpr size_t kMaxSaveBytes = 1024 * 1024;
constexpr uint32_t kSecondsPerDay = 24 * 60 * 60;
// A save that exists but cannot be read (a failing disk, too many open files) is tried again after
// these waits before play goes on without it.
constexpr int kReadRetryMilliseconds[] = {20, 100, 300};
constexpr const char* kMovedAsideNotice = "YOUR SAVE WAS DAMAGED\nA NEW GAME HAS STARTED";
constexpr const char* kKeptNotice = "YOUR SAVE COULD NOT BE READ\nTHIS GAME WILL NOT BE SAVED";

// The error code is tested last on purpose. When file_size fails it returns the largest possible
// value, which would pass the size comparison, so only the cleared code tells a real size from a
// failure. A file whose size cannot be read therefore counts as not too large, and the loader goes
// on treating it as unreadable.
bool SaveFileTooLarge(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) &&
           std::filesystem::file_size(path, ec) > kMaxSaveBytes && !ec;
}

} // namespace

GameDatas::GameDatas(const GameConfig& config, const GameAssets& assets, engine::PreferenceStore& preferences,
                     std::filesystem::path dataFolder)
    : m_config(config), m_assets(assets), m_preferences(preferences),
      m_saveFilePath(std::move(dataFolder) / SavedDatas::kFileName) {}

// The record is reset before the file is read, so every path of LoadSaveFile that gives up early
// leaves a fresh record behind. Repair must come after the read, because it sizes the record
// against the catalog whether it was loaded or fresh. The write-back inside LoadSaveFile happens
// before Repair, so what Repair changes reaches the disk with a later save that finds the data
// dirty.
void GameDatas::LoadDatas() {
    LoadPlayerPrefs();
    m_savedDatas = SavedDatas{};
    LoadSaveFile();
    m_savedDatas.Repair(m_assets.unlockableContentInfoArray.size(),
                        static_cast<size_t>(m_assets.UnlockableMultiContentInfoCount()));
    // Raised last, so listeners see the repaired record. The mixer has not been given the settings
    // yet; that is the work of LoadSettings.
    onLoadComplete.Raise();
}

// Fields are written directly instead of through Store, so loading neither marks the data dirty
// nor touches the mixer. The struct is rebuilt first and a field is replaced only when its key
// exists, which leaves the PlayerPrefDatas defaults for the rest. Any non-zero integer reads as
// true.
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

// Expects m_savedDatas to be freshly reset by LoadDatas. The outcome starts as Fresh and stays so
// when the file is missing; the other paths set their own outcome.
void GameDatas::LoadSaveFile() {
    m_loadOutcome = LoadOutcome::Fresh;
    m_loadNotice.clear();
    m_keptLogged = false;
    std::string bytes, error;
    engine::AtomicFile::ReadStatus status =
        engine::AtomicFile::Read(m_saveFilePath, bytes, error, kMaxSaveBytes);
    // Up to three more reads follow the first, after 20, 100 and 300 ms, so a failing disk can
    // hold the calling thread for at least 420 ms. A missing file ends the loop at once, and so
    // does one over the size limit, since waiting would not make it smaller.
    for (int delay : kReadRetryMilliseconds) {
        if (status != engine::AtomicFile::ReadStatus::Failed || SaveFileTooLarge(m_saveFilePath))
            break;
        engine::Log::Warning("{}: cannot read the save, trying again: {}", SavedDatas::kFileName, error);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        error.clear();
        status = engine::AtomicFile::Read(m_saveFilePath, bytes, error, kMaxSaveBytes);
    }

    switch (status) {
    case engine::AtomicFile::ReadStatus::Missing:
        return;
    case engine::AtomicFile::ReadStatus::Failed:
        // Failed covers two cases that need opposite treatment. A file over the limit is not a
        // save and may be moved away; any other failure may hide good progress, so that file stays
        // where it is.
        if (SaveFileTooLarge(m_saveFilePath))
            MoveAsideUnreadable(error);
        else
            KeepUnreadable(error);
        return;
    case engine::AtomicFile::ReadStatus::Ok:
        break;
    }
    // Parsing works on a copy, so a save that turns out bad halfway through cannot leave a mix of
    // loaded and default values in m_savedDatas.
    SavedDatas loaded = m_savedDatas;
    if (!loaded.ReadSaveBytes(bytes, error)) {
        MoveAsideUnreadable(error);
        return;
    }
    m_savedDatas = std::move(loaded);
    m_loadOutcome = LoadOutcome::Loaded;
    // Written straight back, so a file from an older or newer build takes the current form. If that
    // fails the file that was just read is still there and still good.
    std::string writeError;
    if (!engine::AtomicFile::Write(m_saveFilePath, m_savedDatas.ToSaveBytes(), writeError))
        engine::Log::Warning("{}: could not rewrite the save: {}", SavedDatas::kFileName, writeError);
}

// Called with m_savedDatas still fresh, so play can go on from it. If the move fails, the bad file
// still sits at the save path, and the load falls back to KeepUnreadable so that SaveDatas does
// not overwrite it. Both error texts are then joined for the log.
void GameDatas::MoveAsideUnreadable(const std::string& why) {
    std::filesystem::path aside = m_saveFilePath;
    // Plain appending, not the / operator: the suffix joins the file name and the result stays in
    // the same folder, as product.sav.corrupt.
    aside += kCorruptSuffix;
    std::string moveError;
    if (!engine::AtomicFile::Move(m_saveFilePath, aside, moveError)) {
        KeepUnreadable(why + "; " + moveError);
        return;
    }
    engine::Log::Warning("{}: unreadable save moved to {}, starting fresh ({})", SavedDatas::kFileName,
                         aside.filename().string(), why);
    m_loadOutcome = LoadOutcome::MovedAside;
    m_loadNotice = kMovedAsideNotice;
}

// Setting the outcome to Kept is what protects the file: SaveDatas checks it before each write. It
// holds until the next LoadDatas.
void GameDatas::KeepUnreadable(const std::string& why) {
    engine::Log::Error("{}: the save cannot be read; it is kept as it is and this session is not saved ({})",
                       SavedDatas::kFileName, why);
    m_loadOutcome = LoadOutcome::Kept;
    m_loadNotice = kKeptNotice;
}

void GameDatas::SaveDatas() {
    if (!m_dirty)
        return;
    bool ok = true;
    std::string error;
    // In a Kept session ok stays false, so the data remains dirty and each later call stores the
    // settings again. The exchange on m_keptLogged limits the warning to one per load, however
    // often the game saves.
    if (m_loadOutcome == LoadOutcome::Kept) {
        // The file on disk may still hold the player's progress: never write a fresh game over it.
        if (!std::exchange(m_keptLogged, true))
            engine::Log::Warning("{}: not saved, the unreadable save is kept", SavedDatas::kFileName);
        ok = false;
    } else if (!engine::AtomicFile::Write(m_saveFilePath, m_savedDatas.ToSaveBytes(), error)) {
        engine::Log::Error("{}: save failed: {}", SavedDatas::kFileName, error);
        ok = false;
    }
    const PlayerPrefDatas& p = m_playerPrefDatas;
    m_preferences.SetInt(PlayerPrefKey::SoundActive, p.soundActive ? 1 : 0);
    m_preferences.SetInt(PlayerPrefKey::VibrationActive, p.vibrationActive ? 1 : 0);
    m_preferences.SetFloat(PlayerPrefKey::MusicVolume, p.musicVolume);
    m_preferences.SetFloat(PlayerPrefKey::SfxVolume, p.sfxVolume);
    m_preferences.SetInt(PlayerPrefKey::FirstTimeOEPopup, p.firstTimeOEPopup ? 1 : 0);
    // Save stands on the left of && so that it runs even when the save file failed; swapped, a
    // failed save file would also lose the settings. The dirty flag drops only when both
    // succeeded.
    ok = m_preferences.Save() && ok;
    if (ok)
        m_dirty = false;
}

// Feeds the loaded values back through their setters for the mixer calls these make. The setters
// also mark the data dirty although nothing changed, which is why the flag is cleared at the end.
// Call it after LoadDatas and SetAudioMixer, and before other changes are made, because their
// dirty mark would be cleared too.
void GameDatas::LoadSettings() {
    SetIsSoundActive(m_playerPrefDatas.soundActive);
    SetMusicVolume(m_playerPrefDatas.musicVolume);
    SetSfxVolume(m_playerPrefDatas.sfxVolume);
    m_dirty = false;
}

// The size checks guard against lists shorter than the slot count, which the list setters allow.
// dayCount and missionCompletedCountProgression are left alone, so moving to the next mission set
// is up to the caller and progress toward the big reward carries over.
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

// Without a mixer output the value is dropped, not remembered, so an output attached later needs
// LoadSettings or the setters to receive the current values.
void GameDatas::SetMixer(std::string_view parameter, float decibels) const {
    if (m_audioMixer)
        m_audioMixer(parameter, decibels);
}

// Switching sound off acts on Master alone. The music and effects volumes keep their stored and
// mixer values, so switching it on again restores the earlier balance.
void GameDatas::SetIsSoundActive(bool value) {
    Store(m_playerPrefDatas.soundActive, value);
    SetMixer("Master", value ? 0.0f : -80.0f);
}

// Maps 0..1 linearly onto -80..0 dB: 1 gives 0 dB, 0.75 gives -20 dB and 0 gives -80 dB. The value
// is not clamped, so callers keep it within 0..1.
void GameDatas::SetMusicVolume(float value) {
    Store(m_playerPrefDatas.musicVolume, value);
    SetMixer("Music", value * 80.0f - 80.0f);
}

void GameDatas::SetSfxVolume(float value) {
    Store(m_playerPrefDatas.sfxVolume, value);
    SetMixer("Sfx", value * 80.0f - 80.0f);
}

// A multiplier that is 1 at level 0. With an increase of 0.5 per level, level 3 gives 0.5 * 3 + 1
// = 2.5.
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

// With 5 levels per environment and 3 environments, 12 levels done give 12 / 5 = 2, so index 2,
// and 17 give 3 % 3 = 0, back to the first. The count is tested first because it is the divisor of
// the modulo.
int32_t GameDatas::currentEnviro() const {
    const auto count = static_cast<int64_t>(m_assets.enviros.size());
    if (count == 0)
        return 0;
    // 64-bit intermediate values: a tampered save may hold any 32-bit count.
    const int64_t done = m_savedDatas.totalLevelDoneCount;
    if (m_config.game.isFastProgression) {
        // Fast progression holds the first environment until step 5, then counts from one level
        // less. With a divisor of 4 and 3 environments, 8 levels done give 7 / 4 = 1 and 9 give 8
        // / 4 = 2.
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

// A stored 0 means no gift was taken yet. The subtraction is done in signed 64 bits: if the clock
// was set back to before the last gift, the difference is negative and no gift is due, whereas
// unsigned arithmetic would wrap to a huge wait and grant one.
bool GameDatas::hasDailyGiftAvailable(uint32_t utcNow) const {
    const uint32_t last = m_savedDatas.lastDailyGiftDate;
    if (last == 0)
        return true;
    return static_cast<int64_t>(utcNow) - static_cast<int64_t>(last) >= kSecondsPerDay;
}

// The empty check must precede the modulo, which would otherwise divide by zero. With 3 day sets,
// dayCount 7 picks set 1. The returned pointer refers into the catalog and is not owned by the
// caller.
const MissionInfo* GameDatas::GetCurrentMission(int index) const {
    const std::vector<DailyMissionInfos>& days = m_assets.dailyMissions;
    if (days.empty() || index < 0)
        return nullptr;
    const std::vector<MissionInfo>& missions = days[m_savedDatas.dayCount % days.size()].missions;
    if (static_cast<size_t>(index) >= missions.size())
        return nullptr;
    return &missions[static_cast<size_t>(index)];
}

// The outputs are cleared first so that the path without a mission leaves defined values. The
// slot's flag is set here but not cleared, so it outlasts a counter that later drops. While the
// target is met, each call passes through SetDailyMissionCompleted and marks the data dirty again.
void GameDatas::SetCurrentMissionCompletion(int missionIndex, int32_t& current, int32_t& target,
                                            bool& completed) {
    current = 0;
    target = 0;
    completed = false;
    const MissionInfo* mission = GetCurrentMission(missionIndex);
    if (!mission) {
        engine::Log::Warning("SetCurrentMissionCompletion: no mission in slot {}", missionIndex);
        return;
    }
    target = mission->value;
    current = MissionCounter(mission->missionType);
    completed = current >= target;
    if (completed)
        SetDailyMissionCompleted(missionIndex);
}

int32_t GameDatas::MissionCounter(MissionType type) const {
    switch (type) {
    case MissionType::CollectXSoftCurrency:
        // The 64-bit counter read as its low 32 bits, signed.
        return static_cast<int32_t>(static_cast<uint32_t>(m_savedDatas.dailySessionSoftCurrencyGained));
    case MissionType::HeadCleanCount:
        return m_savedDatas.dailySessionHeadCleanedCount;
    case MissionType::FeverCount:
        return m_savedDatas.dailySessionFeverCount;
    case MissionType::LevelCount:
        return m_savedDatas.dailySessionLevelFinishedCount;
    }
    // Reached for a type outside the four cases; such a mission reads as no progress.
    return 0;
}

// A slot with no entry in the claimed list counts as unclaimed, so a short list cannot hide a
// reward. The big reward is looked at only when no slot is waiting.
bool GameDatas::HasDailyMissionToClaim() const {
    const std::vector<bool>& completed = m_savedDatas.dailyMissionCompleteds;
    const std::vector<bool>& claimed = m_savedDatas.dailyMissionClaimeds;
    for (size_t i = 0; i < SavedDatas::kDailyMissionSlotCount && i < completed.size(); ++i)
        if (completed[i] && (i >= claimed.size() || !claimed[i]))
            return true;
    return m_savedDatas.missionCompletedCountProgression >= m_config.game.missionCountToUnlockBigReward;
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

// --- collection content ---

namespace game {

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Gives GetUnlockableContentArray something to refer to for an unknown type: it returns a
// reference, so the empty list has to outlive the call.
const std::vector<UnlockableContent>& NoItems() {
    static const std::vector<UnlockableContent> kNone;
    return kNone;
}

} // namespace

// The number of the type is its position in the catalog array. Loops over the catalog pass an
// entry's own unlockableContentType back through here, so each entry must sit at the position of
// its type, or they would reach a different entry.
const UnlockableContentInfo* GameDatas::FindInfo(UnlockableContentType type) const {
    const auto index = static_cast<size_t>(type);
    if (static_cast<int32_t>(type) < 0 || index >= m_assets.unlockableContentInfoArray.size())
        return nullptr;
    return &m_assets.unlockableContentInfoArray[index];
}

const UnlockableContentData* GameDatas::GetContentData(UnlockableContentType type) const {
    const auto index = static_cast<size_t>(type);
    if (static_cast<int32_t>(type) < 0 || index >= m_savedDatas.unlockableContentDataList.size())
        return nullptr;
    return &m_savedDatas.unlockableContentDataList[index];
}

// Multi-equip records have their own list, numbered from the first type after the simple ones.
// With 4 simple types, type 5 uses record 1. Multi-equip types must therefore follow the simple
// types in the catalog.
const UnlockableMultiContentData* GameDatas::GetMultiContentData(UnlockableContentType type) const {
    if (!TypeAllowMultiEquip(type))
        return nullptr;
    const int index = static_cast<int>(type) - m_assets.SimpleUnlockableContentInfoCount();
    if (index < 0 || static_cast<size_t>(index) >= m_savedDatas.unlockableMultiContentDataList.size())
        return nullptr;
    return &m_savedDatas.unlockableMultiContentDataList[static_cast<size_t>(index)];
}

// The cast is valid because this method is not const, so the record it reaches may be modified. It
// does not mark the data dirty: a caller that changes the record must do that itself. The same
// holds for the other two Edit functions below.
UnlockableContentData* GameDatas::EditContentData(UnlockableContentType type) {
    return const_cast<UnlockableContentData*>(GetContentData(type));
}

UnlockableMultiContentData* GameDatas::EditMultiContentData(UnlockableContentType type) {
    return const_cast<UnlockableMultiContentData*>(GetMultiContentData(type));
}

const std::vector<int32_t>* GameDatas::UnlockedList(UnlockableContentType type) const {
    if (TypeAllowMultiEquip(type)) {
        const UnlockableMultiContentData* multi = GetMultiContentData(type);
        return multi ? &multi->unlockedMultiContentList : nullptr;
    }
    const UnlockableContentData* single = GetContentData(type);
    return single ? &single->unlockedContentList : nullptr;
}

std::vector<int32_t>* GameDatas::EditUnlockedList(UnlockableContentType type) {
    return const_cast<std::vector<int32_t>*>(UnlockedList(type));
}

const std::vector<UnlockableContent>& GameDatas::GetUnlockableContentArray(UnlockableContentType type) const {
    const UnlockableContentInfo* info = FindInfo(type);
    return info ? info->unlockableContentArray : NoItems();
}

const UnlockableContent* GameDatas::GetUnlockableContent(UnlockableContentType type, int index) const {
    const std::vector<UnlockableContent>& items = GetUnlockableContentArray(type);
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return nullptr;
    return &items[static_cast<size_t>(index)];
}

// Compares addresses, not values: a copy of an item gives -1 even if its fields match. Pass on the
// pointers that the other lookups return.
int GameDatas::GetContentIndex(const UnlockableContent* content) const {
    if (!content)
        return -1;
    const std::vector<UnlockableContent>& items = GetUnlockableContentArray(content->unlockableContentType);
    for (size_t i = 0; i < items.size(); ++i)
        if (&items[i] == content)
            return static_cast<int>(i);
    return -1;
}

bool GameDatas::TypeAllowMultiEquip(UnlockableContentType type) const {
    const UnlockableContentInfo* info = FindInfo(type);
    return info && info->allowMultiEquip;
}

bool GameDatas::TypeAllowMultiEquip(int typeIndex) const {
    return TypeAllowMultiEquip(static_cast<UnlockableContentType>(typeIndex));
}

const UnlockableContent* GameDatas::GetCurrentUnlockableContent(UnlockableContentType type) const {
    const UnlockableContentData* data = GetContentData(type);
    return data ? GetUnlockableContent(type, data->currentUnlockableContentID) : nullptr;
}

// The index is stored without a check against the catalog. When no item has that index, listeners
// receive null, so they must be ready for it.
void GameDatas::SetCurrentUnlockableContent(UnlockableContentType type, int index) {
    UnlockableContentData* data = EditContentData(type);
    if (!data) {
        engine::Log::Warning("SetCurrentUnlockableContent: no saved record for content type {}",
                             static_cast<int>(type));
        return;
    }
    data->currentUnlockableContentID = index;
    m_dirty = true;
    onEquipUnlockableContent.Raise(GetUnlockableContent(type, index), true);
}

void GameDatas::SetCurrentUnlockableContent(const UnlockableContent* content) {
    if (content)
        SetCurrentUnlockableContent(content->unlockableContentType, GetContentIndex(content));
}

void GameDatas::EquipUnlockableMultiContent(UnlockableContentType type, int index) {
    UnlockableMultiContentData* data = EditMultiContentData(type);
    if (!data) {
        engine::Log::Warning("EquipUnlockableMultiContent: content type {} is not multi-equip",
                             static_cast<int>(type));
        return;
    }
    if (!Contains(data->currentlyEquippedMultiContentIDList, index)) {
        data->currentlyEquippedMultiContentIDList.push_back(index);
        m_dirty = true;
    }
    onEquipUnlockableContent.Raise(GetUnlockableContent(type, index), true);
}

void GameDatas::EquipUnlockableMultiContent(const UnlockableContent* content) {
    if (content)
        EquipUnlockableMultiContent(content->unlockableContentType, GetContentIndex(content));
}

// The last equipped item stays: with {3, 7} equipped, removing 7 leaves {3}, and removing 3 after
// that changes nothing. The event is the same as for equipping and also comes when nothing was
// removed, so listeners need to read the equipped list to learn the result.
void GameDatas::UnequipUnlockableMultiContent(UnlockableContentType type, int index) {
    UnlockableMultiContentData* data = EditMultiContentData(type);
    if (!data) {
        engine::Log::Warning("UnequipUnlockableMultiContent: content type {} is not multi-equip",
                             static_cast<int>(type));
        return;
    }
    std::vector<int32_t>& equipped = data->currentlyEquippedMultiContentIDList;
    if (equipped.size() >= 2) {
        if (auto it = std::find(equipped.begin(), equipped.end(), index); it != equipped.end()) {
            equipped.erase(it);
            m_dirty = true;
        }
    }
    onEquipUnlockableContent.Raise(GetUnlockableContent(type, index), true);
}

void GameDatas::UnequipUnlockableMultiContent(const UnlockableContent* content) {
    if (content)
        UnequipUnlockableMultiContent(content->unlockableContentType, GetContentIndex(content));
}

// Keeping the list free of duplicates matters beyond lookup, as GetContentCurrentPrice takes its
// length as the number of unlocked items. False covers both an index already unlocked and a type
// without a record.
bool GameDatas::UnlockContent(UnlockableContentType type, int index) {
    std::vector<int32_t>* unlocked = EditUnlockedList(type);
    if (!unlocked) {
        engine::Log::Warning("UnlockContent: no saved record for content type {}", static_cast<int>(type));
        return false;
    }
    if (Contains(*unlocked, index))
        return false;
    unlocked->push_back(index);
    m_dirty = true;
    return true;
}

bool GameDatas::UnlockContent(const UnlockableContent* content) {
    return content && UnlockContent(content->unlockableContentType, GetContentIndex(content));
}

bool GameDatas::IsContentUnlocked(UnlockableContentType type, int index) const {
    const std::vector<int32_t>* unlocked = UnlockedList(type);
    return unlocked && Contains(*unlocked, index);
}

bool GameDatas::IsContentUnlocked(const UnlockableContent* content) const {
    return content && IsContentUnlocked(content->unlockableContentType, GetContentIndex(content));
}

bool GameDatas::IsContentUnlocked(UnlockableContentType type, int index, ClaimType) const {
    return IsContentUnlocked(type, index);
}

// The test used here, Shop-claimed and still locked, is repeated in the draw and in
// GetRemainingAvailableContent. Change all of them together, or the count will no longer match the
// items the draw can reach.
int GameDatas::RandomUnlockableContentRemainingCount(UnlockableContentType type) const {
    const std::vector<UnlockableContent>& items = GetUnlockableContentArray(type);
    int count = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].claimType == ClaimType::Shop && !IsContentUnlocked(type, static_cast<int>(i)))
            ++count;
    return count;
}

bool GameDatas::HasRandomUnlockableContentRemaining() const {
    for (const UnlockableContentInfo& info : m_assets.unlockableContentInfoArray)
        if (RandomUnlockableContentRemainingCount(info.unlockableContentType) > 0)
            return true;
    return false;
}

bool GameDatas::HasRandomUnlockableContentRemaining(UnlockableContentType type) const {
    return RandomUnlockableContentRemainingCount(type) > 0;
}

std::pair<const UnlockableContent*, int> GameDatas::SelectRandomUnlockableContent(UnlockableContentType type,
                                                                                  int n) {
    if (n == 0)
        n = RandomUnlockableContentRemainingCount(type);
    // Suppose 5 items with 1, 3 and 4 eligible, and r drawn as 1. Item 0 is ineligible and moves r
    // to 2, item 1 is passed, item 2 moves r to 3, and item 3 is eligible, so the walk ends on it:
    // the second eligible item.
    int r = engine::Random::Shared().Range(0, n);
    const std::vector<UnlockableContent>& items = GetUnlockableContentArray(type);
    // The (r+1)-th eligible item: every ineligible item met on the way pushes r one further.
    for (int i = 0; i <= r && static_cast<size_t>(i) < items.size(); ++i) {
        if (items[static_cast<size_t>(i)].claimType != ClaimType::Shop || IsContentUnlocked(type, i))
            ++r;
    }
    // If n was larger than the real count, r can run off the end. In the same example a drawn r of
    // 3 is pushed twice, to 5, which is past the last item and gives null here.
    const UnlockableContent* item = GetUnlockableContent(type, r);
    if (!item) {
        engine::Log::Warning("SelectRandomUnlockableContent: nothing left to draw in content type {}",
                             static_cast<int>(type));
        return {nullptr, -1};
    }
    return {item, r};
}

// Because the type is drawn first, items do not have equal odds across types. With one item left
// in one type and four in another, the single item has a chance of 1/2 and each of the four 1/8.
const UnlockableContent* GameDatas::SelectRandomUnlockableContent() {
    std::vector<UnlockableContentType> types;
    for (const UnlockableContentInfo& info : m_assets.unlockableContentInfoArray)
        if (RandomUnlockableContentRemainingCount(info.unlockableContentType) > 0)
            types.push_back(info.unlockableContentType);
    if (types.empty()) {
        engine::Log::Warning("SelectRandomUnlockableContent: no content left to draw");
        return nullptr;
    }
    const int pick = engine::Random::Shared().Range(0, static_cast<int>(types.size()));
    return SelectRandomUnlockableContent(types[static_cast<size_t>(pick)], 0).first;
}

// The item is returned even if UnlockContent finds no record to write to; its result is not passed
// on.
const UnlockableContent* GameDatas::UnlockRandomUnlockableContent(UnlockableContentType type, int n) {
    auto [item, index] = SelectRandomUnlockableContent(type, n);
    if (item)
        UnlockContent(type, index);
    return item;
}

std::vector<const UnlockableContent*> GameDatas::GetRemainingAvailableContent() const {
    std::vector<const UnlockableContent*> remaining;
    for (const UnlockableContentInfo& info : m_assets.unlockableContentInfoArray) {
        const std::vector<UnlockableContent>& items = info.unlockableContentArray;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].claimType == ClaimType::Shop &&
                !IsContentUnlocked(info.unlockableContentType, static_cast<int>(i)))
                remaining.push_back(&items[i]);
    }
    return remaining;
}

// Draws from one pool over all types, so every remaining item has the same odds, unlike the draw
// that picks a type first. Each drawn item leaves the pool, which rules out repeats, and a pool of
// two yields two items. Nothing is unlocked.
std::vector<const UnlockableContent*> GameDatas::SelectRandomUnlockableContent(int) {
    std::vector<const UnlockableContent*> pool = GetRemainingAvailableContent();
    std::vector<const UnlockableContent*> drawn;
    while (!pool.empty() && drawn.size() < 3) {
        const int at = engine::Random::Shared().Range(0, static_cast<int>(pool.size()));
        drawn.push_back(pool[static_cast<size_t>(at)]);
        pool.erase(pool.begin() + at);
    }
    return drawn;
}

int GameDatas::GetContentCurrentPrice(UnlockableContentType type) const {
    const UnlockableContentInfo* info = FindInfo(type);
    if (!info)
        return 0;
    // A type without a record counts as having nothing unlocked and so gets firstBuyPrice.
    const std::vector<int32_t>* unlocked = UnlockedList(type);
    const size_t count = unlocked ? unlocked->size() : 0;
    return count < 2 ? info->firstBuyPrice : info->classicBuyPrice;
}

int GameDatas::GetContentCurrentPrice(int typeIndex) const {
    return GetContentCurrentPrice(static_cast<UnlockableContentType>(typeIndex));
}

// There are two ways to pass. With a firstBuyPrice of 100 and a classicBuyPrice of 500, a balance
// of 300 fails the first test and passes the second only while the single-equip record holds at
// most one unlocked item. The second test does not look at the remaining count.
bool GameDatas::HasShopPurchaseAvailable(UnlockableContentType type) const {
    const UnlockableContentInfo* info = FindInfo(type);
    if (!info)
        return false;
    const auto balance = static_cast<int32_t>(m_savedDatas.softCurrency);
    if (balance >= info->classicBuyPrice && RandomUnlockableContentRemainingCount(type) >= 1)
        return true;
    // The single-equip record at the type's position, for every type (a multi-equip type's one never
    // grows beyond [0]).
    const UnlockableContentData* single = GetContentData(type);
    return balance >= info->firstBuyPrice && single && single->unlockedContentList.size() <= 1;
}

bool GameDatas::HasShopPurchaseAvailable() const {
    for (const UnlockableContentInfo& info : m_assets.unlockableContentInfoArray)
        if (HasShopPurchaseAvailable(info.unlockableContentType))
            return true;
    return false;
}

} // namespace game
