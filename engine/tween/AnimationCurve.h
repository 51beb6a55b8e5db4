// An authored curve: keyframes evaluated by cubic Hermite interpolation between neighbouring keys, and
// clamped outside the key range (the first key's value before it, the last key's value after it).
// An empty curve evaluates to 0, a single key to its value.
//
// As a tween ease (Tween::SetEase(curve)) the curve maps elapsed / duration in [0, 1] to progress; a
// curve for that use normally runs from (0, 0) to (1, 1), but it may overshoot or end elsewhere.
#pragma once

#include "engine/tween/Keyframe.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (startTime, startValue) to (endTime, endValue).
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    // Smooth S from (startTime, startValue) to (endTime, endValue), flat at both ends.
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;

    // Inserts a key, keeping keys sorted by time (a key at an existing time goes after it).
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return m_keys; }
    size_t length() const { return m_keys.size(); }

private:
    void SortKeys();

    std::vector<Keyframe> m_keys;
};

} // namespace engine
