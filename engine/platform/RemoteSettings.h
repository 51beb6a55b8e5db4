// Remote settings: string values by key, as a remote-configuration service would answer them. On the
// desktop they come from remote-config.json in the data folder (a flat JSON object of strings; whole
// numbers are taken as their decimal text) and from the command line (--remote KEY=VALUE), which wins
// over the file whatever the order of the calls.
//
// Contract: GetString returns "" for an unknown key. A missing file means no values; a file that is
// not a JSON object is logged (naming the file and the fault) and ignored; entries of another type are
// skipped with a warning. Values are read once, at start-up; nothing here changes them later.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class RemoteSettings {
public:
    static constexpr const char* kFileName = "remote-config.json";

    // Replaces the values read from a file with those of `file`.
    void LoadFile(const std::filesystem::path& file);
    // A command-line value: wins over the file; a later one for the same key replaces it.
    void SetOverride(std::string key, std::string value);

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key) const;

private:
    std::map<std::string, std::string, std::less<>> m_fileValues;
    std::map<std::string, std::string, std::less<>> m_overrides;
};

} // namespace engine
