// Key-value preference store: small settings (sound on, volumes, ...) kept by key as an int, a float
// or a string, in one JSON file in the data folder:
//
//     {"int":{"key":1},"float":{"key":0.5},"string":{"key":"text"}}
//
// Contract:
// - A key holds one value of one type; setting it with another type replaces it. Reading a key that
//   is absent or holds another type returns the default given.
// - The file is read once, by the constructor. A missing file is an empty store; a file that cannot be
//   read or parsed is logged and the store starts empty (the next Save replaces it). Entries of the
//   wrong type inside a good file are skipped with a warning.
// - Setting a key to the value it already holds (same type, same value; floats bit for bit) is no
//   change.
// - Save() writes only when something changed since the last load or save, through AtomicFile (the
//   file holds the old or the new contents, never a cut-short one). Floats are written with the
//   fewest digits that read back to the same 32-bit value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    // The store kept in `file` (normally dataFolder / kFileName).
    explicit PreferenceStore(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file if anything changed. False (and logged) when the write fails; the changes stay
    // pending for the next Save.
    bool Save();

    const std::filesystem::path& path() const { return m_path; }
    bool HasUnsavedChanges() const { return m_changed; }

private:
    using Value = std::variant<int, float, std::string>;

    void Put(std::string_view key, Value value);
    static bool SameValue(const Value& a, const Value& b);
    void Load();
    std::string ToText() const;

    std::filesystem::path m_path;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_changed = false;
};

} // namespace engine
