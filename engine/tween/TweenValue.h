// How tweens treat each value type they can animate: float, Vector2, Vector3, Vector4, Color and
// Quaternion. Interpolation returns exactly `from` at t = 0 and exactly `to` at t = 1, and extrapolates
// for eases that overshoot. Quaternions interpolate along the shortest arc (slerp); their "change" is a
// rotation composed on the right (relative rotations turn in the object's own frame).
//
// Punch and shake work on a Vector3 offset: `Offset` is the parameter type they take for T, and
// ApplyOffset adds it (for quaternions the offset is Euler degrees composed on the right).
#pragma once

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

template <typename T>
struct TweenValue {
    static_assert(sizeof(T) == 0, "tweens animate float, Vector2, Vector3, Vector4, Color and Quaternion");
};

// Shared by the types that add and scale component-wise.
template <typename T>
struct LinearTweenValue {
    static T Lerp(const T& from, const T& to, float t) { return from * (1.0f - t) + to * t; }
    static T Add(const T& base, const T& change) { return base + change; }
    static T Difference(const T& from, const T& to) { return to - from; }
    static T Repeat(const T& change, int times) { return change * static_cast<float>(times); }
};

template <>
struct TweenValue<float> : LinearTweenValue<float> {
    using Offset = float;
    static Vector3 ToVector3(float offset) { return {offset, 0.0f, 0.0f}; }
    static float ApplyOffset(float start, const Vector3& offset) { return start + offset.x; }
};

template <>
struct TweenValue<Vector2> : LinearTweenValue<Vector2> {
    using Offset = Vector2;
    static Vector3 ToVector3(const Vector2& offset) { return {offset.x, offset.y, 0.0f}; }
    static Vector2 ApplyOffset(const Vector2& start, const Vector3& offset) {
        return start + Vector2(offset.x, offset.y);
    }
};

template <>
struct TweenValue<Vector3> : LinearTweenValue<Vector3> {
    using Offset = Vector3;
    static Vector3 ToVector3(const Vector3& offset) { return offset; }
    static Vector3 ApplyOffset(const Vector3& start, const Vector3& offset) { return start + offset; }
};

template <>
struct TweenValue<Vector4> : LinearTweenValue<Vector4> {};

template <>
struct TweenValue<Color> {
    static Color Lerp(const Color& from, const Color& to, float t) {
        return Color::FromVector(TweenValue<Vector4>::Lerp(from.ToVector(), to.ToVector(), t));
    }
    static Color Add(const Color& base, const Color& change) {
        return Color::FromVector(base.ToVector() + change.ToVector());
    }
    static Color Difference(const Color& from, const Color& to) {
        return Color::FromVector(to.ToVector() - from.ToVector());
    }
    static Color Repeat(const Color& change, int times) {
        return Color::FromVector(change.ToVector() * static_cast<float>(times));
    }
};

template <>
struct TweenValue<Quaternion> {
    using Offset = Vector3;
    static Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t) {
        if (t == 0.0f)
            return from;
        if (t == 1.0f)
            return to;
        return glm::slerp(from, to, t);
    }
    static Quaternion Add(const Quaternion& base, const Quaternion& change) { return base * change; }
    static Quaternion Difference(const Quaternion& from, const Quaternion& to) {
        return glm::inverse(from) * to;
    }
    static Quaternion Repeat(const Quaternion& change, int times) {
        float angle = glm::angle(change);
        if (angle < 1e-7f)
            return Quaternion(1, 0, 0, 0);
        return glm::angleAxis(angle * static_cast<float>(times), glm::axis(change));
    }
    static Vector3 ToVector3(const Vector3& offset) { return offset; }
    static Quaternion ApplyOffset(const Quaternion& start, const Vector3& degrees) {
        return start * math::Euler(degrees);
    }
};

} // namespace engine
