/*
 * Maps tween progress to eased progress with a closed formula per Ease kind, keeping no state.
 * Evaluate settles both ends first, so the formulas see only t strictly between 0 and 1. Each out
 * shape is its in shape turned around, 1 - in(1 - t), and the in-out kinds switch branches at the
 * middle, where both halves meet at 0.5. Back and Elastic may leave the range 0 to 1 on the way.
 */
#include "engine/tween/Easing.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kHalfPi = math::kPi * 0.5f;

// Starts from t itself, so the exponent must be at least 1.
float Power(float t, int exponent) {
    float result = t;
    for (int i = 1; i < exponent; ++i)
        result *= t;
    return result;
}

float InPower(float t, int exponent) {
    return Power(t, exponent);
}
float OutPower(float t, int exponent) {
    return 1.0f - Power(1.0f - t, exponent);
}
float InOutPower(float t, int exponent) {
    // The factor 2^(exponent - 1) brings this half to 0.5 at the middle. For exponent 3, t = 0.25
    // gives 4 * 0.015625 = 0.0625, and t = 0.75 gives the mirrored 0.9375.
    if (t < 0.5f)
        return Power(2.0f, exponent - 1) * Power(t, exponent);
    return 1.0f - Power(2.0f - 2.0f * t, exponent) * 0.5f;
}

float OutBounce(float t) {
    // Four parabolic arcs, each lower than the last, touching 1 at their ends.
    constexpr float kScale = 7.5625f;
    // kScale is kSpan squared, so the first arc reaches exactly 1 at t = 1 / 2.75.
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan)
        return kScale * t * t;
    if (t < 2.0f / kSpan) {
        // Centres the arc on its low point, 0.75 at t = 1.5 / 2.75. Its ends lie 0.5 / 2.75 away,
        // which adds 0.25 and returns to 1.
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        // Same construction with half the width: the low point is 0.9375 and the ends add 0.0625.
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    // The last arc dips to 0.984375 and ends at 1 when t is 1.
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}

float InElastic(float t) {
    constexpr float kFrequency = 2.0f * math::kPi / 3.0f;
    // The wave repeats every 0.3 of t while the exponential grows it to full size. The 10.75
    // offset puts the sine at -1 when t is 1, so the result ends on 1.
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kFrequency);
}

float OutElastic(float t) {
    constexpr float kFrequency = 2.0f * math::kPi / 3.0f;
    // Here the sine is -1 at t = 0, which cancels the added 1 and starts the curve on 0.
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kFrequency) + 1.0f;
}

float InOutElastic(float t) {
    constexpr float kFrequency = 2.0f * math::kPi / 4.5f;
    // At t = 0.5 the offset makes the sine -1, so both branches give 0.5 and the curve has no
    // jump.
    float wave = std::sin((20.0f * t - 11.125f) * kFrequency);
    if (t < 0.5f)
        return -0.5f * std::exp2(20.0f * t - 10.0f) * wave;
    return 0.5f * std::exp2(-20.0f * t + 10.0f) * wave + 1.0f;
}

} // namespace

// The first test is written as "not greater than 0" so that a NaN also returns 0. Only the Back
// kinds use `overshoot`, and Count behaves as Linear.
float Easing::Evaluate(Ease ease, float t, float overshoot) {
    // Exact ends, so a finished tween lands exactly on its end value whatever the formula's rounding.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;

    switch (ease) {
    case Ease::Linear:
    case Ease::Count:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(t * math::kPi));
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        // At t = 0 the formula alone would give about 0.001; the early return supplies the exact
        // 0.
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        if (t < 0.5f)
            return 0.5f * std::exp2(20.0f * t - 10.0f);
        return 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        if (t < 0.5f)
            return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
        return 0.5f * (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f);
    case Ease::InBack:
        // A positive overshoot takes the curve below 0 while t < overshoot / (overshoot + 1). With
        // 1.5 that is t < 0.6, and t = 0.4 gives 0.16 - 0.24 = -0.08.
        return (overshoot + 1.0f) * t * t * t - overshoot * t * t;
    case Ease::OutBack: {
        float u = t - 1.0f;
        return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
    }
    case Ease::InOutBack: {
        // The usual widening keeps the in-out overshoot comparable to the one-sided kinds.
        float s = overshoot * 1.525f;
        // u runs from 0 to 2; the second half shifts it to run from -1 to 0, measured back from
        // the end.
        float u = 2.0f * t;
        if (u < 1.0f)
            return 0.5f * (u * u * ((s + 1.0f) * u - s));
        u -= 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half plays a full bounce at double speed and half height: t = 0.25 gives 0.5 * (1 -
        // OutBounce(0.5)), about 0.117.
        if (t < 0.5f)
            return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
        return 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    // Reached only by a value that is none of the cases above, which is then treated as linear.
    return t;
}

} // namespace engine
