/*
 * Builds the list of offsets for a punch or a shake once, up front, and interpolates between them
 * on sampling. Both builders put a zero offset at each end, so n swings or shakes give n + 2
 * points and n + 1 segments of equal length in progress. Randomness is used only while a shake is
 * built, so sampling the same progress again, as in a repeated loop, gives the same offset.
 */
#include "engine/tween/OffsetPath.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vector3 RandomUnitVector(Random& random, bool planar) {
    float turn = random.Range(0.0f, 2.0f * math::kPi);
    if (planar)
        return {std::cos(turn), std::sin(turn), 0.0f};
    float z = random.Range(-1.0f, 1.0f);
    // Uniform height and turn spread the directions evenly over the sphere; the max keeps rounding
    // from handing sqrt a negative number.
    float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(turn), ring * std::sin(turn), z};
}

// Turns `direction` by `degrees` about z (planar) or about a random axis across it.
Vector3 Turn(const Vector3& direction, float degrees, Random& random, bool planar) {
    Vector3 axis(0.0f, 0.0f, 1.0f);
    if (!planar) {
        axis = glm::cross(direction, RandomUnitVector(random, false));
        // A random vector almost parallel to the direction leaves a cross product too short to
        // normalise.
        if (glm::length(axis) < 1e-4f)
            axis = glm::cross(direction, std::abs(direction.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
        axis = glm::normalize(axis);
    }
    return glm::angleAxis(degrees * math::kDeg2Rad, axis) * direction;
}

} // namespace

OffsetPath OffsetPath::Punch(const Vector3& punch, int vibrato, float elasticity) {
    int swings = std::max(1, vibrato);
    float back = std::clamp(elasticity, 0.0f, 1.0f);
    OffsetPath path;
    path.m_smooth = true;
    path.m_points.reserve(static_cast<size_t>(swings) + 2);
    path.m_points.emplace_back(0.0f);
    for (int i = 0; i < swings; ++i) {
        // With 4 swings and elasticity 0.5 the factors run 1, -0.375, 0.5, -0.125.
        float size = static_cast<float>(swings - i) / static_cast<float>(swings);
        float side = i % 2 == 0 ? 1.0f : -back;
        path.m_points.push_back(punch * (size * side));
    }
    path.m_points.emplace_back(0.0f);
    return path;
}

OffsetPath OffsetPath::Shake(const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                             Random& random) {
    int count = std::max(1, vibrato);
    float turnLimit = std::clamp(randomness, 0.0f, 180.0f);
    bool planar = strength.z == 0.0f;
    OffsetPath path;
    path.m_points.reserve(static_cast<size_t>(count) + 2);
    path.m_points.emplace_back(0.0f);
    Vector3 direction = RandomUnitVector(random, planar);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            direction = Turn(-direction, random.Range(-turnLimit, turnLimit), random, planar);
        float size = fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
        // The product is per axis, so strength also stretches the direction's shape.
        path.m_points.push_back(direction * strength * size);
    }
    path.m_points.emplace_back(0.0f);
    return path;
}

Vector3 OffsetPath::Sample(float progress) const {
    // Both ends are the start value itself, not whatever the blend below rounds to.
    if (m_points.size() < 2 || !(progress > 0.0f) || progress >= 1.0f)
        return Vector3(0.0f);
    size_t segments = m_points.size() - 1;
    float along = progress * static_cast<float>(segments);
    // Four points make 3 segments, so progress 0.5 gives along 1.5: index 1, f 0.5. The min keeps
    // index + 1 inside the list if along rounds up to the segment count.
    size_t index = std::min(static_cast<size_t>(along), segments - 1);
    float f = along - static_cast<float>(index);
    if (m_smooth)
        f = 0.5f * (1.0f - std::cos(f * math::kPi));
    return m_points[index] * (1.0f - f) + m_points[index + 1] * f;
}

} // namespace engine
