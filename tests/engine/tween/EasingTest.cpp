/*
 * Checks the easing formulas and the keyed AnimationCurve against values worked out by hand. The
 * easing tests first hold every kind to the shared rules at and beyond the ends of the range, then
 * compare single values, then vary the overshoot argument. The curve tests cover interpolation
 * inside a segment, choice of segment, clamping, and the empty, single-key and stepped cases.
 */
#include "engine/tween/Easing.h"

#include "engine/tween/AnimationCurve.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;

namespace {

TEST(EasingTest, EveryEaseRunsFromZeroToOneAndMeetsItsEnds) {
    // Walks the enum by number, so the kinds must run from 0 without gaps and Count must stay
    // last.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
        // The exact ends must not hide a formula that jumps there: just inside, it is already close
        // (Circ is the steepest, with an infinite slope at its ends).
        EXPECT_NEAR(Easing::Evaluate(ease, 1e-5f), 0.0f, 0.01f);
        // The tolerance leaves room for Circ: OutCirc at 1e-5 is sqrt(1 - (1 - 1e-5)^2), about
        // 0.0045.
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - 1e-5f), 1.0f, 0.01f);
        // Outside [0, 1] the input is clamped.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f);
    }
}

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EasingTest, KnownValuesInside) {
    // InSine at 0.5 is 1 - cos(pi / 4), about 0.2929. The first half of an in-out ease is the In
    // curve at double speed and half height, so InOutSine at 0.25 is half of this.
    const float inSineHalf = 1.0f - std::cos(0.25f * 3.14159265f);
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InSine, 0.5f, inSineHalf},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.5f * inSineHalf},
        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.1339746f},    {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
    };
    // In the table each Out value at 0.5 is one minus its In value, for example 0.234375 and
    // 0.765625 for Bounce. InOutCubic at 0.75 is 1 - 0.5^3 / 2 = 0.9375. OutBounce has a second
    // row because 0.9 falls in a later arc than 0.5.
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // Symmetric in-out kinds pass through the middle.
    for (Ease ease :
         {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
        // For Quart, Quint, Expo, Circ, Back, Elastic and Bounce this midpoint is the one inner
        // in-out value compared exactly; the table has no in-out rows for them.
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(Easing::Evaluate(ease, 0.5f), 0.5f, 1e-6f);
    }
}

TEST(EasingTest, OvershootShapesBack) {
    // Without overshoot, InBack is a plain cubic; more overshoot dips further.
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
    // With overshoot s, InBack is (s + 1)t^3 - s t^2. At 0.3 that gives -0.162 for s = 3 and about
    // -0.080 for the default. OutBack at 0.7 mirrors this above 1.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f, 3.0f), Easing::Evaluate(Ease::InBack, 0.3f));
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.7f));
}

// ---------------------------------------------------------------- curves

TEST(AnimationCurveTest, HermiteBetweenKeysUsesOutTangentThenInTangent) {
    // The unused tangents (in of the first key, out of the last) are set to values that would show up
    // if the wrong ones were taken.
    AnimationCurve curve{{0.0f, 0.0f, -5.0f, 2.0f}, {2.0f, 4.0f, 1.0f, 9.0f}};
    // s = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875, span 2.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.140625f * 2 * 2 + 0.15625f * 4 - 0.046875f * 2 * 1, 1e-6f);
    // s = 0.5: 0.125 * 2 * 2 + 0.5 * 4 - 0.125 * 2 * 1.
    EXPECT_NEAR(curve.Evaluate(1.0f), 2.25f, 1e-6f);
    // On a key's own time the tangents have no weight, so the curve returns the key's value.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 4.0f);
}

TEST(AnimationCurveTest, PicksTheSegmentAndClampsOutside) {
    // Keys are time, value, in tangent, out tangent, given out of order on purpose. Flat tangents
    // reduce each segment to a smoothstep between its two values.
    AnimationCurve curve{{3.0f, -1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    ASSERT_EQ(curve.length(), 3u);
    EXPECT_EQ(curve.keys()[0].time, 0.0f); // sorted on construction
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.15625f, 1e-6f);
    // Time 1.5 lies in the segment from 1 to 3, so s = 0.5 / 2 = 0.25 and the result is 0.84375 -
    // 0.15625 = 0.6875. Dividing by the wrong span would show here.
    EXPECT_NEAR(curve.Evaluate(1.5f), 0.84375f * 1.0f + 0.15625f * -1.0f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(2.0f), 0.0f, 1e-6f);
    EXPECT_EQ(curve.Evaluate(1.0f), 1.0f);
    // Outside the keys the nearest end key's value holds; the curve is neither extended nor
    // repeated.
    EXPECT_EQ(curve.Evaluate(-10.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(10.0f), -1.0f);
}

TEST(AnimationCurveTest, EdgeCases) {
    // A curve without keys gives 0, and one with a single key gives that key's value at any time,
    // whatever its tangents.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve({{0.7f, 3.0f, 1.0f, 1.0f}}).Evaluate(0.0f), 3.0f);
    EXPECT_EQ(AnimationCurve({{0.7f, 3.0f, 1.0f, 1.0f}}).Evaluate(9.0f), 3.0f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite out tangent makes the segment a step that holds 2 until the next key's time. Put
    // through the Hermite formula it would not give a finite value.
    AnimationCurve stepped{{0.0f, 2.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}};
    EXPECT_EQ(stepped.Evaluate(0.99f), 2.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);

    AnimationCurve line = AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 3.0f);
    EXPECT_NEAR(line.Evaluate(0.5f), 1.5f, 1e-6f);
    // The new key goes in by time, between the two existing ones, so it becomes index 1 and splits
    // the segment.
    line.AddKey({1.0f, 10.0f, 0.0f, 0.0f});
    ASSERT_EQ(line.length(), 3u);
    EXPECT_EQ(line.keys()[1].value, 10.0f);
    EXPECT_EQ(line.Evaluate(1.0f), 10.0f);
}

} // namespace
