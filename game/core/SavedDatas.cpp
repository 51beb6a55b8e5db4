/*
 * Turns the save record into JSON text or save-file bytes and back, and fills gaps in a loaded
 * record. Writing walks VisitFields and picks a WriteValue overload by field type; reading unwraps
 * the envelope, checks nesting, parses, then walks the same list through the ReadValue overloads.
 * The first bad value throws ReadFailure, which ReadJson turns into its error text. Neither read
 * calls Repair, so lists that a save left short stay short until a caller runs it.
 */
#include "game/core/SavedDatas.h"

#include "engine/platform/FloatJson.h"
#include "engine/platform/JsonErrorPath.h"
#include "engine/platform/JsonWriter.h"
#include "engine/platform/NrbfString.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace game {

namespace {

using engine::FloatJson;
using engine::JsonWriter;

// The one list of fields, in declaration order: the writer and the reader both walk it, so the key
// set and the key order cannot drift apart.
template <typename Record, typename Visitor>
void VisitFields(Record& r, Visitor&& visit) {
    // These strings are the keys inside existing saves. Renaming one makes the old value go
    // unread, and a field missing from this list is neither written nor read, with no error either
    // way. Record deduces to a const type when writing and a mutable one when reading, so one list
    // serves both.
    visit("lastApplicationLaunchTime", r.lastApplicationLaunchTime);
    visit("consecutiveDaysLaunches", r.consecutiveDaysLaunches);
    visit("lastApplicationQuitTime", r.lastApplicationQuitTime);
    visit("firstApplicationLaunchTime", r.firstApplicationLaunchTime);
    visit("sessionCount", r.sessionCount);
    visit("lifeTimeCollect", r.lifeTimeCollect);
    visit("rateboxShown", r.rateboxShown);
    visit("fakeRVRetryUsed", r.fakeRVRetryUsed);
    visit("fakeRVclaimMultiplierUsed", r.fakeRVclaimMultiplierUsed);
    visit("playerName", r.playerName);
    visit("softCurrency", r.softCurrency);
    visit("hardCurrency", r.hardCurrency);
    visit("keyCount", r.keyCount);
    visit("levelGiftProgression", r.levelGiftProgression);
    visit("levelGpeProgression", r.levelGpeProgression);
    visit("progressionStepIndex", r.progressionStepIndex);
    visit("gemUpgradeLevel", r.gemUpgradeLevel);
    visit("finisherUpgradeLevel", r.finisherUpgradeLevel);
    visit("feverUpgradeLevel", r.feverUpgradeLevel);
    visit("lastDailyGiftDate", r.lastDailyGiftDate);
    visit("levelProgression", r.levelProgression);
    visit("postGameLevelDoneCount", r.postGameLevelDoneCount);
    visit("totalLevelDoneCount", r.totalLevelDoneCount);
    visit("enviroProgression", r.enviroProgression);
    visit("currentEnviro", r.currentEnviro);
    visit("haveCompleteTutorial", r.haveCompleteTutorial);
    visit("unlockableContentDataList", r.unlockableContentDataList);
    visit("unlockableMultiContentDataList", r.unlockableMultiContentDataList);
    visit("missionUnlocked", r.missionUnlocked);
    visit("dayCount", r.dayCount);
    visit("dailySessionSoftCurrencyGained", r.dailySessionSoftCurrencyGained);
    visit("missionCompletedCountProgression", r.missionCompletedCountProgression);
    visit("dailySessionLevelFinishedCount", r.dailySessionLevelFinishedCount);
    visit("dailySessionFeverCount", r.dailySessionFeverCount);
    visit("dailySessionHeadCleanedCount", r.dailySessionHeadCleanedCount);
    visit("dailyMissionClaimeds", r.dailyMissionClaimeds);
    visit("dailyMissionCompleteds", r.dailyMissionCompleteds);
}

// --- writing ---

void WriteValue(JsonWriter& w, uint32_t v) {
    w.UInt(v);
}
void WriteValue(JsonWriter& w, int32_t v) {
    w.Int(v);
}
void WriteValue(JsonWriter& w, uint64_t v) {
    w.UInt(v);
}
void WriteValue(JsonWriter& w, bool v) {
    w.Bool(v);
}
void WriteValue(JsonWriter& w, float v) {
    w.Float(v);
}
void WriteValue(JsonWriter& w, const std::string& v) {
    w.String(v);
}

void WriteValue(JsonWriter& w, const std::vector<int32_t>& list) {
    w.BeginArray();
    for (int32_t v : list)
        w.Int(v);
    w.EndArray();
}

// The elements are packed bits rather than bool objects, so the loop takes each one by value.
void WriteValue(JsonWriter& w, const std::vector<bool>& list) {
    w.BeginArray();
    for (bool v : list)
        w.Bool(v);
    w.EndArray();
}

void WriteValue(JsonWriter& w, const UnlockableContentData& data) {
    w.BeginObject();
    w.Key("currentUnlockableContentID");
    w.Int(data.currentUnlockableContentID);
    w.Key("unlockedContentList");
    WriteValue(w, data.unlockedContentList);
    w.EndObject();
}

void WriteValue(JsonWriter& w, const UnlockableMultiContentData& data) {
    w.BeginObject();
    w.Key("currentlyEquippedMultiContentIDList");
    WriteValue(w, data.currentlyEquippedMultiContentIDList);
    w.Key("unlockedMultiContentList");
    WriteValue(w, data.unlockedMultiContentList);
    w.EndObject();
}

// Serves the lists of content records. For int32_t and bool lists the plain overloads above win,
// because overload resolution prefers a non-template on an equal match.
template <typename T>
void WriteValue(JsonWriter& w, const std::vector<T>& list) {
    w.BeginArray();
    for (const T& item : list)
        WriteValue(w, item);
    w.EndArray();
}

// --- reading ---

struct ReadFailure {
    // Thrown by Fail and caught in ReadJson, so it never leaves this code. `expected` is a bare
    // pointer and must refer to a string literal, which outlives the unwinding.
    std::string path;
    const char* expected;
};

[[noreturn]] void Fail(const std::string& path, const char* expected) {
    throw ReadFailure{path, expected};
}

// The parser stores non-negative integers as unsigned and negative ones as signed, and
// is_number_integer is true for both, so the unsigned test comes first. A value outside Int's
// range falls through to Fail: 3000000000 fits uint32_t but fails for int32_t, whose maximum is
// 2147483647. A number written with a fraction, even 5.0, matches neither branch and fails too.
template <typename Int>
Int ReadInteger(const FloatJson& v, const std::string& path, const char* expected) {
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<Int>::max()))
            return static_cast<Int>(u);
    } else if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        // The unsigned case tests i >= 0 before its cast, because -1 cast to uint64_t becomes
        // 18446744073709551615 and would pass the limit of a 64-bit field.
        if constexpr (std::is_signed_v<Int>) {
            if (i >= std::numeric_limits<Int>::min() && i <= std::numeric_limits<Int>::max())
                return static_cast<Int>(i);
        } else if (i >= 0 && static_cast<uint64_t>(i) <= std::numeric_limits<Int>::max()) {
            return static_cast<Int>(i);
        }
    }
    Fail(path, expected);
}

void ReadValue(const FloatJson& v, uint32_t& out, const std::string& path) {
    out = ReadInteger<uint32_t>(v, path, "an unsigned 32-bit integer");
}
void ReadValue(const FloatJson& v, int32_t& out, const std::string& path) {
    out = ReadInteger<int32_t>(v, path, "a 32-bit integer");
}
void ReadValue(const FloatJson& v, uint64_t& out, const std::string& path) {
    out = ReadInteger<uint64_t>(v, path, "an unsigned 64-bit integer");
}

void ReadValue(const FloatJson& v, bool& out, const std::string& path) {
    if (!v.is_boolean())
        Fail(path, "true or false");
    out = v.get<bool>();
}

// Whole numbers are accepted as well, so a progression saved as 1 reads back as 1.0.
void ReadValue(const FloatJson& v, float& out, const std::string& path) {
    if (!v.is_number() || !std::isfinite(v.get<float>()))
        Fail(path, "a finite number");
    out = v.get<float>();
}

void ReadValue(const FloatJson& v, std::string& out, const std::string& path) {
    if (v.is_null())
        return;
    if (!v.is_string())
        Fail(path, "a string");
    out = v.get<std::string>();
}

// Declared ahead of ReadObject because its generic call finds only overloads declared above it;
// without this line the index lists inside a content record would have no reader.
template <typename T>
void ReadValue(const FloatJson& v, std::vector<T>& out, const std::string& path);

// `fields` receives a callback and calls it once per known key, so each record type only lists its
// keys and members. The path grows on the way down, giving for example
// "/unlockableContentDataList/1/unlockedContentList/0" for a bad entry.
template <typename Visitor>
void ReadObject(const FloatJson& v, const std::string& path, Visitor&& fields) {
    if (!v.is_object())
        Fail(path, "an object");
    fields([&](const char* key, auto& field) {
        auto it = v.find(key);
        if (it != v.end())
            ReadValue(*it, field, path + "/" + key);
    });
}

void ReadValue(const FloatJson& v, UnlockableContentData& out, const std::string& path) {
    ReadObject(v, path, [&](auto&& field) {
        field("currentUnlockableContentID", out.currentUnlockableContentID);
        field("unlockedContentList", out.unlockedContentList);
    });
}

void ReadValue(const FloatJson& v, UnlockableMultiContentData& out, const std::string& path) {
    ReadObject(v, path, [&](auto&& field) {
        field("currentlyEquippedMultiContentIDList", out.currentlyEquippedMultiContentIDList);
        field("unlockedMultiContentList", out.unlockedMultiContentList);
    });
}

// The list from the text replaces the old one whole, length included; entries are not merged by
// position. Three existing records and an array of one leave one record. Items gather in a local
// list, so `out` changes only once every entry has been read.
template <typename T>
void ReadValue(const FloatJson& v, std::vector<T>& out, const std::string& path) {
    if (v.is_null())
        return;
    if (!v.is_array())
        Fail(path, "an array");
    std::vector<T> items;
    items.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        // Each entry starts as a fresh record, so keys absent from it keep their fresh values.
        T item{};
        ReadValue(v[i], item, path + "/" + std::to_string(i));
        items.push_back(std::move(item));
    }
    out = std::move(items);
}

void ReadValue(const FloatJson& v, std::vector<bool>& out, const std::string& path) {
    if (v.is_null())
        return;
    if (!v.is_array())
        Fail(path, "an array");
    std::vector<bool> items;
    for (size_t i = 0; i < v.size(); ++i) {
        bool item = false;
        ReadValue(v[i], item, path + "/" + std::to_string(i));
        items.push_back(item);
    }
    out = std::move(items);
}

// The save record nests three levels deep; anything far deeper is not a save and is turned away
// before the parser builds it.
constexpr int kMaxNesting = 32;

// Scans the text once without recursion, so deep input costs no stack here. It only counts opening
// and closing brackets; whether they match is left to the parser.
bool NestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Brackets inside strings must not count, and a player name may contain them. A backslash
        // skips the character after it, so an escaped quote does not end the string early.
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 32, the 32nd open bracket passes and the 33rd stops the scan.
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// A new value goes to the end, so existing entries keep their order.
template <typename T>
void AppendIfAbsent(std::vector<T>& list, T value) {
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

} // namespace

std::string SavedDatas::ToJson() const {
    JsonWriter writer;
    writer.BeginObject();
    VisitFields(*this, [&](const char* key, const auto& field) {
        writer.Key(key);
        WriteValue(writer, field);
    });
    writer.EndObject();
    return writer.Take();
}

bool SavedDatas::ReadJson(std::string_view text, std::string& error) {
    if (!NestingWithin(text, kMaxNesting)) {
        error = "/: nested deeper than " + std::to_string(kMaxNesting) + " levels";
        return false;
    }
    FloatJson document;
    // parse_error derives from exception, so its handler must stay first; otherwise malformed text
    // would be reported as a number out of range.
    try {
        document = FloatJson::parse(text);
    } catch (const FloatJson::parse_error& e) {
        error = std::string("/: expected JSON text (") + e.what() + ")";
        return false;
    } catch (const FloatJson::exception& e) {
        // Good JSON with a number no float holds: named by the value's path.
        std::string path = engine::JsonErrorPath<FloatJson>::Find(text);
        error = (path.empty() ? "/" : path) + ": expected a number within range (" + e.what() + ")";
        return false;
    }
    if (!document.is_object()) {
        error = "/: expected an object";
        return false;
    }

    // Starting from a copy of the current record lets absent keys keep their values and lets a
    // failed read be dropped whole. Reading {"keyCount":5} into a record with softCurrency 100
    // leaves both 5 and 100.
    SavedDatas read = *this;
    try {
        VisitFields(read, [&](const char* key, auto& field) {
            auto it = document.find(key);
            if (it != document.end())
                ReadValue(*it, field, std::string("/") + key);
        });
    } catch (const ReadFailure& failure) {
        // Names the first bad field in VisitFields order, not text order, such as "/softCurrency:
        // expected an unsigned 64-bit integer" for -1.
        error = failure.path + ": expected " + failure.expected;
        return false;
    }
    *this = std::move(read);
    return true;
}

std::string SavedDatas::ToSaveBytes() const {
    return engine::NrbfString::Encode(ToJson());
}

bool SavedDatas::ReadSaveBytes(std::string_view bytes, std::string& error) {
    std::string text;
    // Decode gets `error` directly, so an envelope failure carries its message rather than a JSON
    // path.
    if (!engine::NrbfString::Decode(bytes, text, error))
        return false;
    return ReadJson(text, error);
}

void SavedDatas::Repair(size_t contentTypeCount, size_t multiEquipTypeCount) {
    if (playerName.empty())
        playerName = "PLAYER";

    // Records are added at the end with their default values: one loaded record and a count of 3
    // give two fresh ones.
    while (unlockableContentDataList.size() < contentTypeCount)
        unlockableContentDataList.push_back(UnlockableContentData{});
    for (UnlockableContentData& data : unlockableContentDataList) {
        // Only an empty list is seeded; {2} stays {2}.
        if (data.unlockedContentList.empty())
            data.unlockedContentList = {0};
    }

    while (unlockableMultiContentDataList.size() < multiEquipTypeCount)
        unlockableMultiContentDataList.push_back(UnlockableMultiContentData{});
    for (UnlockableMultiContentData& data : unlockableMultiContentDataList) {
        // Here both items are checked even in a filled list, so {1, 4} becomes {1, 4, 0}. The
        // equipped list is left alone.
        AppendIfAbsent(data.unlockedMultiContentList, 0);
        AppendIfAbsent(data.unlockedMultiContentList, 1);
    }

    // Missing slots start as unclaimed and, below, as not completed; flags already loaded keep
    // their positions.
    while (dailyMissionClaimeds.size() < kDailyMissionSlotCount)
        dailyMissionClaimeds.push_back(false);
    while (dailyMissionCompleteds.size() < kDailyMissionSlotCount)
        dailyMissionCompleteds.push_back(false);
}

} // namespace game
