/*
 * Keeps a bounded list of played preset names and hands each preset on to an optional backend,
 * which Play reaches through a file-wide pointer that SetBackend replaces.
 */
#include "engine/platform/Haptics.h"

namespace engine {

namespace {
std::unique_ptr<HapticsBackend> g_backend;
std::vector<std::string> g_recorded;
constexpr size_t kMaxRecorded = 10000;
} // namespace

std::string_view HapticPresetName(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection:
        return "Selection";
    case HapticPreset::Success:
        return "Success";
    case HapticPreset::Failure:
        return "Failure";
    case HapticPreset::LightImpact:
        return "LightImpact";
    case HapticPreset::MediumImpact:
        return "MediumImpact";
    case HapticPreset::RigidImpact:
        return "RigidImpact";
    case HapticPreset::HeavyImpact:
        return "HeavyImpact";
    }
    return "Unknown";
}

void Haptics::Play(HapticPreset preset) {
    // At 10000 entries further names are dropped until DrainRecorded empties the list; the backend
    // still plays the preset.
    if (g_recorded.size() < kMaxRecorded)
        g_recorded.emplace_back(HapticPresetName(preset));
    if (g_backend)
        g_backend->Play(preset);
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    // The previous backend is destroyed here; a null one leaves Play recording only.
    g_backend = std::move(backend);
}

std::vector<std::string> Haptics::DrainRecorded() {
    std::vector<std::string> out;
    out.swap(g_recorded);
    return out;
}

} // namespace engine
