/*
 * Keeps colour keys sorted by time as they are added, and blends the two keys around a requested
 * time.
 */
#include "game/UI/ColorGradient.h"

#include <algorithm>

namespace game {

ColorGradient::ColorGradient(std::initializer_list<Key> keys) {
    for (const Key& key : keys)
        AddKey(key.time, key.color);
}

void ColorGradient::AddKey(float time, const engine::Color& color) {
    // upper_bound places a key after those with an equal time, so keys sharing a time keep the
    // order in which they were added.
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                               [](float t, const Key& key) { return t < key.time; });
    m_keys.insert(at, Key{time, color});
}

engine::Color ColorGradient::Evaluate(float time) const {
    if (m_keys.empty())
        return {1.0f, 1.0f, 1.0f, 1.0f};
    if (time <= m_keys.front().time)
        return m_keys.front().color;
    if (time >= m_keys.back().time)
        return m_keys.back().color;
    for (size_t i = 1; i < m_keys.size(); ++i) {
        const Key& b = m_keys[i];
        if (time > b.time)
            continue;
        const Key& a = m_keys[i - 1];
        float span = b.time - a.time;
        // With keys at 0.2 and 0.6, time 0.3 gives t = (0.3 - 0.2) / 0.4 = 0.25, a quarter of the
        // way from a to b.
        float t = span > 0.0f ? (time - a.time) / span : 1.0f;
        return engine::Color::Lerp(a.color, b.color, t);
    }
    return m_keys.back().color;
}

} // namespace game
