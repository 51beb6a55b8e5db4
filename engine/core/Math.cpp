/*
 * Colour, angle and rotation helpers, written to return usable numbers on degenerate input such as
 * zero-length vectors, parallel axes or equal bounds. Euler() and EulerAngles() share one rotation
 * order, so a change to either must be mirrored in the other.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::FromHex(unsigned rgb, float alpha) {
    // Bits above the low 24 are ignored: 0xFF8000 gives r 1, g 128/255 (about 0.502), b 0.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

float Repeat(float t, float length) {
    // floor, unlike fmod, keeps negative input positive: -30 over 360 gives 330. The clamp absorbs
    // rounding just outside the range.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference is -340, which wraps to 20; from 10 to 350 it wraps to 340
    // and then becomes -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float lengths = glm::length(from) * glm::length(to);
    if (lengths < 1e-12f)
        return 0.0f;
    // Rounding can push the ratio of parallel vectors just past 1, where acos returns NaN.
    float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    float angle = std::acos(cosine) * kRad2Deg;
    float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return angle * sign;
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f)
        return Quaternion(1, 0, 0, 0);
    Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // With forward parallel to up the cross product vanishes, so world z stands in for up, and if
    // forward lies along z too, x is taken as the right axis.
    if (glm::length(r) < 1e-6f)
        r = glm::cross(Vector3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f)
        r = Vector3(1, 0, 0);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion Euler(const Vector3& degrees) {
    Quaternion qx = glm::angleAxis(degrees.x * kDeg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(degrees.y * kDeg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(degrees.z * kDeg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

static float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0.0f)
        w += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which has to become 0.
    if (w >= 360.0f)
        w -= 360.0f;
    return w;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = +-90 degrees, y and z turn about the same axis, so z is fixed at 0 and y
        // carries the combined turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

float MoveTowards(float current, float target, float maxDelta) {
    // Snapping to the target inside the last step prevents overshoot.
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

int RoundToEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}

} // namespace math
} // namespace engine
