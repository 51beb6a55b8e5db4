// The path of a punch or a shake: offsets from the start value at evenly spaced points in time, from
// zero back to exactly zero. Sample(progress) walks it; the tween adds the result to its start value.
//
// Punch: vibrato swings whose size falls off evenly from the full punch vector to nothing; the swings
// that come back past the start reach `elasticity` (0..1) of the size they would otherwise have.
// Each swing eases in and out, like a spring.
// Shake: vibrato offsets, each of the strength's size (shrinking evenly to nothing with fade-out),
// each one pointing back across the start from the previous one and then turned by a random angle of at
// most `randomness` degrees; straight lines between them. A strength with z = 0 shakes in the xy plane.
#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Random;

class OffsetPath {
public:
    static OffsetPath Punch(const Vector3& punch, int vibrato, float elasticity);
    static OffsetPath Shake(const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                            Random& random);

    // Offset at progress in [0, 1] (clamped); exactly zero at 0 and at 1.
    Vector3 Sample(float progress) const;
    const std::vector<Vector3>& points() const { return m_points; }

private:
    std::vector<Vector3> m_points;
    bool m_smooth = false;
};

} // namespace engine
