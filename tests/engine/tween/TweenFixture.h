// Shared fixture for the tween tests: a runtime, a value to tween, and frame helpers that drive time
// through Runtime::Frame so tweens run in their real phase.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tweentest {

// A power of two, so frame times add up exactly.
constexpr float kFrame = 0.125f;

class TweenFixture : public ::testing::Test {
protected:
    engine::Runtime runtime;
    float value = 0.0f;
    std::vector<std::string> calls;

    // Runs `count` frames of `dt` seconds.
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(dt);
    }
    // Runs frames and returns the value after each.
    std::vector<float> Path(int count, float dt = kFrame) {
        std::vector<float> out;
        for (int i = 0; i < count; ++i) {
            runtime.Frame(dt);
            out.push_back(value);
        }
        return out;
    }
    // A linear float tween of `value` with no target.
    engine::Tween ValueTo(float end, float duration) {
        return engine::Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(engine::Ease::Linear);
    }
    // Records every callback of `tween` in `calls`, tagged with `name`.
    template <typename Handle>
    Handle Record(Handle tween, const std::string& name = "") {
        return tween.OnStart([this, name] { calls.push_back(name + "start"); })
            .OnUpdate([this, name] { calls.push_back(name + "update"); })
            .OnStepComplete([this, name] { calls.push_back(name + "step"); })
            .OnComplete([this, name] { calls.push_back(name + "complete"); })
            .OnKill([this, name] { calls.push_back(name + "kill"); });
    }
};

} // namespace tweentest
