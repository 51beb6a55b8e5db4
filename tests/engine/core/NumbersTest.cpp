/*
 * Checks the angle maths, random draws and frame clock of the engine core against fixed tables and
 * edge values. Results that pass through trigonometry or quaternions are compared with a small
 * tolerance, while rounding, draw edges and step counts must match exactly. Generators and clocks
 * are built inside the tests, so no state passes from one test to the next.
 */
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and 4.
// The halves listed are exact in binary, so they are true ties.
TEST(MathTest, RoundToEvenRoundsHalvesToEven) {
    const std::pair<float, int> cases[] = {{2.5f, 2},   {3.5f, 4}, {6.5f, 6}, {7.5f, 8}, {12.5f, 12},
                                           {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {0.5f, 0}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(math::RoundToEven(value), expected) << value;
}

// The range excludes -180 and includes 180. From 180 to 0 the plain difference is -180, yet the
// result must be +180, and 540 wraps by one turn to 180 too.
TEST(MathTest, DeltaAngleIsShortestSignedDifferenceInHalfOpenRange) {
    struct Case {
        float from, to, expected;
    };
    const Case cases[] = {{0, 90, 90},   {0, 270, -90}, {350, 10, 20}, {10, 350, -20},
                          {0, 180, 180}, {180, 0, 180}, {0, 540, 180}, {-30, 30, 60}};
    for (const Case& c : cases)
        EXPECT_NEAR(math::DeltaAngle(c.from, c.to), c.expected, 1e-4f) << c.from << " -> " << c.to;
}

TEST(MathTest, SignedAngleTakesTheSignOfTheCrossProduct) {
    Vector3 up(0, 1, 0);
    EXPECT_NEAR(math::SignedAngle({0, 0, 1}, {1, 0, 0}, up), 90.0f, 1e-4f);
    EXPECT_NEAR(math::SignedAngle({1, 0, 0}, {0, 0, 1}, up), -90.0f, 1e-4f);
    EXPECT_NEAR(math::SignedAngle({1, 0, 0}, {1, 0, 0}, up), 0.0f, 1e-4f);
}

TEST(MathTest, EulerAnglesRoundTripIntoZeroTo360) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {-30, 0, 0}, {0, 270, 0}, {10, 200, 350}};
    for (const Vector3& c : cases) {
        Vector3 back = math::EulerAngles(math::Euler(c));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
        // The angles may come back changed, as -30 must return as 330, so the rotations are
        // compared instead. A quaternion and its negative turn alike, hence the absolute value.
        Quaternion a = math::Euler(c), b = math::Euler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f);
    }
}

TEST(MathTest, LookRotationTurnsForwardToTheTarget) {
    Quaternion q = math::LookRotation({1, 0, 0});
    Vector3 forward = q * Vector3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR((q * Vector3(0, 1, 0)).y, 1.0f, 1e-5f);
}

TEST(RandomTest, DrawRulesHoldAtTheEdges) {
    Random random(42);
    for (int i = 0; i < 20000; ++i) {
        int v = random.Range(0, 3);
        ASSERT_GE(v, 0);
        // The integer upper bound is exclusive, while the float one below is inclusive.
        ASSERT_LT(v, 3);
        float f = random.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 4), 5);
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_GT(Random::UnitFromBits(0x80000000u), 0.49f);
    EXPECT_TRUE(random.Chance(1.0f));
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
}

TEST(FrameClockTest, SplitsFramesIntoFixedSteps) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        float fixed;
        int expectedSteps;
    };
    const float sixty = 1.0f / 60.0f;
    const Case cases[] = {
        {"one step per 60 Hz frame for a long run", std::vector<float>(600, sixty), sixty, 600},
        {"120 Hz frames give a step every other frame", std::vector<float>(10, sixty / 2), sixty, 5},
        {"a 30 Hz frame runs two steps", {2 * sixty}, sixty, 2},
        {"paused game runs none", {0.0f, 0.0f}, sixty, 0},
    };
    for (const Case& c : cases) {
        // A new clock for each case keeps leftover time out of the next. At 120 Hz a frame brings
        // half a step, so ten frames must give five.
        FrameClock clock;
        int steps = 0;
        for (float dt : c.frames)
            steps += clock.Advance(dt, c.fixed);
        EXPECT_EQ(steps, c.expectedSteps) << c.name;
    }
}

} // namespace
