// An animator's parameter block: named triggers, bools and floats that game code sets and that the
// animation behaviours of a model read each frame (a tongue that pokes out on a trigger and wags at
// a "TongueSpeed", say). The animator itself moves nothing; it is the contract between the code that
// drives a model and the model's own animation.
//
// Triggers stay set until a reader consumes them (ConsumeTrigger) or ResetTrigger clears them. Unset
// parameters read as false / 0 (or the given default).
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // True once per SetTrigger: reports whether the trigger was set and clears it.
    bool ConsumeTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name, bool fallback = false) const;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;

    // Playback speed multiplier for the animation behaviours (1 = authored speed).
    float speed = 1.0f;

private:
    struct Parameter {
        std::string name;
        float value = 0.0f;
    };
    Parameter* Find(std::vector<Parameter>& list, std::string_view name);
    const Parameter* Find(const std::vector<Parameter>& list, std::string_view name) const;
    void Set(std::vector<Parameter>& list, std::string_view name, float value);

    std::vector<Parameter> m_triggers;
    std::vector<Parameter> m_bools;
    std::vector<Parameter> m_floats;
};

} // namespace engine
