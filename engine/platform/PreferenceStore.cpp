/*
 * Keeps typed settings in one in-memory map and moves them to and from a JSON file with one
 * section per type. Construction loads the file; after that the getters read the map, and the
 * setters funnel through Put, which raises m_changed when a value really differs. Save turns the
 * map into text and clears the flag once the write has succeeded, so changes reach the disk only
 * if someone calls Save. Load problems are logged and leave fewer or no entries, so callers fall
 * back on their own defaults.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FloatJson.h"
#include "engine/platform/JsonWriter.h"

#include <bit>
#include <cmath>
#include <limits>

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_path(std::move(file)) {
    Load();
}

void PreferenceStore::Load() {
    // Emptying the map and the flag first means each early return below leaves an empty store with
    // nothing to save.
    m_values.clear();
    m_changed = false;
    std::string bytes, error;
    switch (AtomicFile::Read(m_path, bytes, error)) {
    case AtomicFile::ReadStatus::Missing:
        return;
    case AtomicFile::ReadStatus::Failed:
        Log::Warning("preferences: {}; starting with no stored settings", error);
        return;
    case AtomicFile::ReadStatus::Ok:
        break;
    }

    // The last argument turns exceptions off: bad JSON comes back as a discarded value, which the
    // next test catches together with valid JSON whose root is an array or a plain value.
    FloatJson document = FloatJson::parse(bytes, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("preferences: {} is not a JSON object; starting with no stored settings",
                     m_path.string());
        return;
    }
    // Returns a pointer into document, so it is good only inside Load. An absent section is normal
    // and silent; one of the wrong type is logged.
    auto section = [&](const char* name) -> const FloatJson* {
        auto it = document.find(name);
        if (it == document.end())
            return nullptr;
        if (!it->is_object()) {
            Log::Warning("preferences: {}: /{}: expected an object; section skipped", m_path.string(), name);
            return nullptr;
        }
        return &*it;
    };
    auto skip = [&](const char* sectionName, const std::string& key, const char* expected) {
        Log::Warning("preferences: {}: /{}/{}: expected {}; entry skipped", m_path.string(), sectionName, key,
                     expected);
    };

    if (const FloatJson* ints = section("int")) {
        for (auto it = ints->begin(); it != ints->end(); ++it) {
            const FloatJson& v = it.value();
            bool fits = false;
            int value = 0;
            // The unsigned test comes first because is_number_integer is also true for unsigned
            // values, and a huge one would wrap when read as int64_t. For example 3000000000 is
            // above 2147483647 and is skipped, while -5 takes the signed branch. A number written
            // as 1.0 is neither kind and is skipped too.
            if (v.is_number_unsigned()) {
                fits = v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
                value = fits ? static_cast<int>(v.get<uint64_t>()) : 0;
            } else if (v.is_number_integer()) {
                int64_t i = v.get<int64_t>();
                fits = i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
                value = fits ? static_cast<int>(i) : 0;
            }
            if (fits)
                m_values[it.key()] = value;
            else
                skip("int", it.key(), "a 32-bit integer");
        }
    }
    if (const FloatJson* floats = section("float")) {
        for (auto it = floats->begin(); it != floats->end(); ++it) {
            const FloatJson& v = it.value();
            // is_number also accepts whole numbers, so an entry written as 1 loads as 1.0f. The
            // finite test runs on the float actually stored.
            if (v.is_number() && std::isfinite(v.get<float>()))
                m_values[it.key()] = v.get<float>();
            else
                skip("float", it.key(), "a finite number");
        }
    }
    // The sections share one map, so a key present in several of them ends with the value read
    // last: string over float, float over int.
    if (const FloatJson* strings = section("string")) {
        for (auto it = strings->begin(); it != strings->end(); ++it) {
            if (it.value().is_string())
                m_values[it.key()] = it.value().get<std::string>();
            else
                skip("string", it.key(), "a string");
        }
    }
}

bool PreferenceStore::HasKey(std::string_view key) const {
    // True for a value of any type, so GetInt may still return its default for a key that exists
    // as a string.
    return m_values.find(key) != m_values.end();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    // get_if gives null when the variant holds another type. Nothing is converted: a key stored as
    // the int 1 is not readable through GetFloat.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

// The one place where a value enters the map after loading. An equal value returns early and
// leaves m_changed alone, which spares the next Save a write.
void PreferenceStore::Put(std::string_view key, Value value) {
    auto it = m_values.find(key);
    if (it != m_values.end() && SameValue(it->second, value))
        return;
    m_values.insert_or_assign(std::string(key), std::move(value));
    m_changed = true;
}

bool PreferenceStore::SameValue(const Value& a, const Value& b) {
    // The index test must come first: std::get<float>(b) below throws if b holds another type.
    if (a.index() != b.index())
        return false;
    // Floats by their bits: -0 and 0 are written differently, and a NaN is never "the same".
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b)) && *fa == *fa;
    // Both sides hold the same type here, int or string, so this compares the plain values.
    return a == b;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Put(key, Value(value));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Put(key, Value(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, Value(std::string(value)));
}

// Deleting an absent key does not mark the store as changed.
void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        m_values.erase(it);
        m_changed = true;
    }
}

void PreferenceStore::DeleteAll() {
    // Must be tested before the clear, or the map would look empty every time and the deletion
    // would not be saved.
    if (!m_values.empty())
        m_changed = true;
    m_values.clear();
}

// Walks the whole map once per type, because the file groups entries by type while the map mixes
// them. The map is ordered by key, so equal contents give the same text. A type without entries
// still gets its empty object.
std::string PreferenceStore::ToText() const {
    JsonWriter writer;
    writer.BeginObject();
    writer.Key("int");
    writer.BeginObject();
    for (const auto& [key, value] : m_values) {
        if (const int* i = std::get_if<int>(&value)) {
            writer.Key(key);
            writer.Int(*i);
        }
    }
    writer.EndObject();
    writer.Key("float");
    writer.BeginObject();
    for (const auto& [key, value] : m_values) {
        if (const float* f = std::get_if<float>(&value)) {
            writer.Key(key);
            writer.Float(*f);
        }
    }
    writer.EndObject();
    writer.Key("string");
    writer.BeginObject();
    for (const auto& [key, value] : m_values) {
        if (const std::string* s = std::get_if<std::string>(&value)) {
            writer.Key(key);
            writer.String(*s);
        }
    }
    writer.EndObject();
    writer.EndObject();
    return writer.Take();
}

bool PreferenceStore::Save() {
    if (!m_changed)
        return true;
    std::string error;
    if (!AtomicFile::Write(m_path, ToText(), error)) {
        Log::Error("preferences: {}", error);
        return false;
    }
    // Reached only after a successful write; a failed one returns above with the flag still set,
    // so the next Save tries again.
    m_changed = false;
    return true;
}

} // namespace engine
