// The save record: everything about the player's progress that survives a restart. Fields are in
// declaration order, which is also the key order of the record's JSON text. Timestamps are whole
// seconds since 1970-01-01 UTC, 0 meaning "never".
//
// Text form: compact JSON, one object, keys = field names in the order below; lists as arrays, the
// per-type content records as nested objects with their two keys. Reading takes the keys it knows,
// ignores the others and leaves the fields of absent keys (and keys holding null, for strings and
// lists) as they were; a value of the wrong type or out of the field's range fails the whole read.
#pragma once

#include "game/core/UnlockableContentData.h"
#include "game/core/UnlockableMultiContentData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct SavedDatas {
    static constexpr const char* kFileName = "product.sav";
    static constexpr size_t kDailyMissionSlotCount = 3;

    uint32_t lastApplicationLaunchTime = 0;
    uint32_t consecutiveDaysLaunches = 0;
    uint32_t lastApplicationQuitTime = 0;
    uint32_t firstApplicationLaunchTime = 0;
    uint32_t sessionCount = 0;
    uint32_t lifeTimeCollect = 0;
    int32_t rateboxShown = 0;
    bool fakeRVRetryUsed = false;
    bool fakeRVclaimMultiplierUsed = false;
    std::string playerName;
    uint64_t softCurrency = 0;
    uint64_t hardCurrency = 0;
    int32_t keyCount = 0;
    float levelGiftProgression = 0.0f;
    float levelGpeProgression = 0.0f;
    int32_t progressionStepIndex = 0;
    int32_t gemUpgradeLevel = 0;
    int32_t finisherUpgradeLevel = 0;
    int32_t feverUpgradeLevel = 0;
    uint32_t lastDailyGiftDate = 0;
    int32_t levelProgression = 0;
    int32_t postGameLevelDoneCount = 0;
    int32_t totalLevelDoneCount = 0;
    int32_t enviroProgression = 0;
    int32_t currentEnviro = 0;
    bool haveCompleteTutorial = false;
    std::vector<UnlockableContentData> unlockableContentDataList;
    std::vector<UnlockableMultiContentData> unlockableMultiContentDataList;
    bool missionUnlocked = false;
    uint32_t dayCount = 0;
    uint64_t dailySessionSoftCurrencyGained = 0;
    int32_t missionCompletedCountProgression = 0;
    int32_t dailySessionLevelFinishedCount = 0;
    int32_t dailySessionFeverCount = 0;
    int32_t dailySessionHeadCleanedCount = 0;
    std::vector<bool> dailyMissionClaimeds;
    std::vector<bool> dailyMissionCompleteds;

    // The save file's bytes: the JSON text in its one-string binary envelope.
    std::string ToSaveBytes() const;
    // Overwrites the record from a save file's bytes. False with a message when the envelope or the
    // JSON is bad; the record is then untouched.
    bool ReadSaveBytes(std::string_view bytes, std::string& error);

    // The record as compact JSON text.
    std::string ToJson() const;
    // Overwrites the fields whose keys `text` holds. On failure returns false with a message naming
    // the JSON path, and leaves the record untouched.
    bool ReadJson(std::string_view text, std::string& error);

    // Completes a record against the catalog: default player name, one content record per content type
    // (`contentTypeCount`) and one multi-equip record per multi-equip type (`multiEquipTypeCount`),
    // item 0 (and 1 for multi-equip types) owned, three mission slots. Changes nothing in a complete
    // record; never shortens a list.
    void Repair(size_t contentTypeCount, size_t multiEquipTypeCount);

    friend bool operator==(const SavedDatas&, const SavedDatas&) = default;
};

} // namespace game
