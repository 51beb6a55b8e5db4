// Math types and the small angle helpers the game relies on.
// Vectors, quaternions and matrices are glm's; angles in the helpers are degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA, each channel 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    static Color FromHex(unsigned rgb, float alpha = 1.0f);
    Vector4 ToVector() const { return {r, g, b, a}; }
    static Color FromVector(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
    static Color Lerp(const Color& a, const Color& b, float t);
    friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// Shortest signed difference from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);

// Signed angle from `from` to `to` around `axis`: the angle between them with the sign of their cross
// product along the axis.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

// Rotation whose +z looks along `forward` with `up` as close to world up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = {0, 1, 0});

// Rotation from Euler angles in degrees, applied z, then x, then y.
Quaternion Euler(const Vector3& degrees);
// Euler angles in degrees of a rotation, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);

float Repeat(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
float InverseLerp(float a, float b, float value);
float Clamp01(float v);

// Rounds halves to the nearest even integer (2.5 -> 2, 3.5 -> 4).
int RoundToEven(float v);

} // namespace math
} // namespace engine
