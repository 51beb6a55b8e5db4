// Haptic feedback by named preset. Every preset played is recorded (the automation protocol's `events`
// command drains the record); a backend (gamepad rumble on the desktop) may also play it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HapticPreset { Selection, Success, Failure, LightImpact, MediumImpact, RigidImpact, HeavyImpact };

std::string_view HapticPresetName(HapticPreset preset);

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(HapticPreset preset) = 0;
};

class Haptics {
public:
    static void Play(HapticPreset preset);
    static void SetBackend(std::unique_ptr<HapticsBackend> backend);
    static std::vector<std::string> DrainRecorded();
};

} // namespace engine
