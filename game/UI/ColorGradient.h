// A colour ramp over 0..1: colour keys at times, linear blend between neighbours, ends held. Used by
// gauges whose colour follows their fill.
#pragma once

#include "engine/core/Math.h"

#include <initializer_list>
#include <vector>

namespace game {

class ColorGradient {
public:
    struct Key {
        float time = 0.0f;
        engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    ColorGradient() = default;
    ColorGradient(std::initializer_list<Key> keys);

    // Adds a key; keys stay sorted by time.
    void AddKey(float time, const engine::Color& color);
    const std::vector<Key>& keys() const { return m_keys; }

    // The colour at `time`; white when the ramp has no key.
    engine::Color Evaluate(float time) const;

private:
    std::vector<Key> m_keys;
};

} // namespace game
