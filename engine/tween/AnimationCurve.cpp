/*
 * Keeps keyframes sorted by time and blends between the two around the requested time. The
 * constructors sort the keys and AddKey inserts at the right place, which is what lets Evaluate
 * use a binary search.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : m_keys(keys) {
    SortKeys();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    SortKeys();
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    float span = endTime - startTime;
    // Tangents are value per unit of time: from (0, 0) to (2, 10) both are 5, and the Hermite
    // blend becomes a straight line. Equal times get slope 0 instead of a division by zero.
    float slope = span != 0.0f ? (endValue - startValue) / span : 0.0f;
    return {{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return {{startTime, startValue, 0.0f, 0.0f}, {endTime, endValue, 0.0f, 0.0f}};
}

void AnimationCurve::SortKeys() {
    // Stable, so keys sharing a time keep their given order: the first ends the segment before the
    // jump and the last starts the one after.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float time, const Keyframe& k) { return time < k.time; });
    m_keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty())
        return 0.0f;
    // With the end test below, this ensures that the search finds a key that has another before
    // it.
    if (time <= m_keys.front().time)
        return m_keys.front().value;
    if (time >= m_keys.back().time)
        return m_keys.back().value;

    // First key strictly after `time`; the segment runs from the key before it.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float span = k1.time - k0.time;
    if (span <= 0.0f)
        return k1.value;
    // An infinite tangent makes a step: the earlier value holds until the next key's time, and
    // infinity stays out of the polynomial.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent))
        return k0.value;

    // s runs from 0 to 1 across the segment, so tangents are scaled by span to match. At s = 0.5
    // the weights are 0.5, 0.125, 0.5 and -0.125; flat keys of value 0 and 10 then give 5.
    float s = (time - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

} // namespace engine
