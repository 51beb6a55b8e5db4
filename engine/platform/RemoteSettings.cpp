/*
 * Answers string settings from two separate maps, one filled from a JSON file and one by
 * overrides. Lookups try the overrides first, so the file may be loaded before or after they are
 * set. Reloading replaces the file's map alone.
 */
#include "engine/platform/RemoteSettings.h"

#include "engine/core/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

void RemoteSettings::LoadFile(const std::filesystem::path& file) {
    // Cleared before any check, so a reload from a missing or broken file drops the earlier file
    // values.
    m_fileValues.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Remote settings: cannot read {}", file.string());
        return;
    }
    // Parsing without exceptions: a syntax error yields a discarded value, tested next.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Warning("Remote settings: {}: expected a JSON object of string values; the file is ignored",
                     file.string());
        return;
    }
    for (const auto& [key, value] : root.items()) {
        if (value.is_string())
            m_fileValues[key] = value.get<std::string>();
        else if (value.is_number_integer())
            m_fileValues[key] = value.dump();
        else
            Log::Warning("Remote settings: {}: /{}: expected a string, got {}; skipped", file.string(), key,
                         value.type_name());
    }
}

void RemoteSettings::SetOverride(std::string key, std::string value) {
    m_overrides[std::move(key)] = std::move(value);
}

bool RemoteSettings::HasKey(std::string_view key) const {
    return m_overrides.find(key) != m_overrides.end() || m_fileValues.find(key) != m_fileValues.end();
}

std::string RemoteSettings::GetString(std::string_view key) const {
    if (auto it = m_overrides.find(key); it != m_overrides.end())
        return it->second;
    if (auto it = m_fileValues.find(key); it != m_fileValues.end())
        return it->second;
    // An unknown key looks the same as an empty value here; HasKey tells them apart.
    return {};
}

} // namespace engine
