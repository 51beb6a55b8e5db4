/*
 * Builds an engine material from its authored record: the shader and main colour go in at
 * creation, then the named floats and colours are set one by one.
 */
#include "game/gameplay/MaterialFactory.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "game/core/MaterialData.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace game {

namespace {

engine::ShaderKind ShaderFromName(const std::string& name) {
    std::string lower = name;
    // Matching ignores case, so "Toon" and "TOON" are the same. The lambda takes unsigned char
    // because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // An empty name counts as toon without a warning.
    if (lower.empty() || lower == "toon" || lower == "toonlit")
        return engine::ShaderKind::ToonLit;
    if (lower == "unlit")
        return engine::ShaderKind::Unlit;
    if (lower == "transparent")
        return engine::ShaderKind::Transparent;
    if (lower == "sky")
        return engine::ShaderKind::Sky;
    engine::Log::Warning("Material: unknown shader \"{}\", drawing it toon", name);
    return engine::ShaderKind::ToonLit;
}

} // namespace

std::shared_ptr<engine::Material> MaterialFactory::Create(const MaterialData& data) {
    auto material = engine::Material::Create(ShaderFromName(data.shader), data.color);
    for (const auto& [name, value] : data.floats)
        material->SetFloat(name, value);
    for (const auto& [name, value] : data.colors)
        material->SetColor(name, value);
    return material;
}

} // namespace game
