/*
 * Checks punch and shake tweens, which swing a value around its start and must leave it exactly
 * there at the end. The fixture tests run whole tweens through runtime frames and look at the
 * transform or a plain float. The OffsetPath tests look at the generated points directly, with a
 * seeded Random. Final values are compared with exact equality, so rounding left over from adding
 * and removing offsets would fail.
 */
#include "TweenFixture.h"
#include "engine/core/Random.h"
#include "engine/tween/OffsetPath.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// A power of two, so frame times add up without rounding and 16 samples are exactly 0.25 s.
constexpr float kSample = 1.0f / 64.0f;

// The target is created in a member initialiser, which works because the base fixture, with its
// runtime, is constructed first.
class PunchShakeTest : public tweentest::TweenFixture {
protected:
    GameObject* go = GameObject::Create("Target");
    Transform& t = go->transform();
};

struct PunchCase {
    int vibrato;
    float elasticity;
    Ease ease;
    float duration;
};

TEST_F(PunchShakeTest, PunchesEndExactlyOnTheStartValue) {
    const PunchCase cases[] = {
        {1, 1.0f, Ease::OutQuad, 0.5f},   {10, 1.0f, Ease::OutQuad, 0.7f},    {7, 0.3f, Ease::Linear, 0.33f},
        {4, 0.0f, Ease::InOutBack, 1.1f}, {12, 0.5f, Ease::OutElastic, 0.9f},
    };
    // Most of these decimals have no exact float form, so a start value rebuilt by arithmetic
    // would be likely to differ in the last bit.
    const Vector3 startPosition(1.1f, 2.3f, -0.7f);
    const Vector3 startScale(0.3f, 1.7f, 2.9f);
    const Quaternion startRotation = math::Euler({12.5f, 200.1f, -33.3f});
    for (const PunchCase& c : cases) {
        SCOPED_TRACE(c.vibrato);
        t.SetLocalPosition(startPosition);
        t.SetLocalScale(startScale);
        t.SetLocalRotation(startRotation);
        // The three punches run together on one transform, each on its own property. InOutBack and
        // OutElastic also leave the 0 to 1 range on the way, which must not disturb the end value.
        Tweens::PunchPosition(t, {0.3f, -1.7f, 0.01f}, c.duration, c.vibrato, c.elasticity).SetEase(c.ease);
        Tweens::PunchScale(t, {0.7f, 0.7f, 0.7f}, c.duration, c.vibrato, c.elasticity).SetEase(c.ease);
        Tweens::PunchRotation(t, {0, 0, 25}, c.duration, c.vibrato, c.elasticity).SetEase(c.ease);
        bool moved = false;
        // Runs a little past the end: 0.5 s needs 32 frames and gets 34, so float error in the
        // duration cannot leave a tween unfinished.
        for (int i = static_cast<int>(c.duration / kSample) + 1; i >= 0; --i) {
            runtime.Frame(kSample);
            moved = moved || t.localPosition() != startPosition;
        }
        // Without this, a punch that did nothing would pass the equality checks below.
        EXPECT_TRUE(moved);
        EXPECT_EQ(t.localPosition(), startPosition);
        EXPECT_EQ(t.localScale(), startScale);
        EXPECT_EQ(t.localRotation(), startRotation);
        EXPECT_EQ(runtime.tweens().activeCount(), 0u);
    }
}

TEST_F(PunchShakeTest, ElasticityIsHowFarTheSwingsGoBackPastTheStart) {
    // Three swings over one second: out to the full punch at 0.25 s, back at 0.5 s, out again at 0.75 s.
    for (float elasticity : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(elasticity);
        // Each pass must start from 1 again, as the expected values are written relative to it.
        value = 1.0f;
        Tweens::Punch(
            *go, [this] { return value; }, [this](float v) { value = v; }, 2.0f, 1.0f, 3, elasticity)
            .SetEase(Ease::Linear);
        std::vector<float> path = Path(64, kSample);
        EXPECT_FLOAT_EQ(path[15], 3.0f);                                   // the whole punch
        // Swings shrink in thirds: full, 2/3, 1/3. The backward one is also scaled by elasticity,
        // so with a punch of 2 it reaches -0.333 for elasticity 1, 0.333 for 0.5, and just the
        // start, 1, for 0.
        EXPECT_FLOAT_EQ(path[31], 1.0f - elasticity * 2.0f * 2.0f / 3.0f); // past the start, scaled down
        EXPECT_FLOAT_EQ(path[47], 1.0f + 2.0f / 3.0f);
        EXPECT_FLOAT_EQ(*std::max_element(path.begin(), path.end()), 3.0f);
        // The backward swing is the lowest point of the whole path, so with elasticity 0 the value
        // does not drop below the start.
        EXPECT_GE(*std::min_element(path.begin(), path.end()), path[31] - 1e-6f);
        EXPECT_EQ(path.back(), 1.0f);
    }
}

TEST_F(PunchShakeTest, ShakeStaysWithinTheStrengthFadesAndEndsExactlyOnTheStart) {
    const Vector3 start(3.0f, -2.0f, 7.0f);
    const Vector3 strength(0.5f, 1.0f, 0.0f);
    t.SetLocalPosition(start);
    Tweens::ShakePosition(t, strength, 1.0f, 20).SetEase(Ease::Linear);
    float early = 0.0f, late = 0.0f;
    for (int i = 1; i <= 64; ++i) {
        runtime.Frame(kSample);
        Vector3 offset = t.localPosition() - start;
        EXPECT_LE(std::abs(offset.x), strength.x + 1e-5f);
        EXPECT_LE(std::abs(offset.y), strength.y + 1e-5f);
        EXPECT_EQ(t.localPosition().z, start.z); // no z strength: shakes in the xy plane only
        if (i <= 16)
            early = std::max(early, glm::length(offset));
        // Frame 64 is left out because there the shake has already ended on the start value.
        if (i > 48 && i < 64)
            late = std::max(late, glm::length(offset));
    }
    // Guards against a shake too weak to test; the bound below would hold for no movement at all.
    // That bound is 0.25 * sqrt(0.25 + 1), about 0.28.
    EXPECT_GT(early, 0.3f);
    // By the last quarter the offsets have faded to a quarter of the strength.
    EXPECT_LE(late, 0.25f * glm::length(strength) + 1e-5f);
    EXPECT_EQ(t.localPosition(), start);
}

TEST_F(PunchShakeTest, RotationAndFloatShakesEndOnTheStart) {
    const Quaternion startRotation = math::Euler({30, 40, 50});
    t.SetLocalRotation(startRotation);
    value = 0.75f;
    Tweens::ShakeRotation(t, 20.0f, 0.6f, 14, 45.0f, false);
    Tweens::Shake(
        *go, [this] { return value; }, [this](float v) { value = v; }, 0.25f, 0.6f);
    float widest = 0.0f;
    // Forty samples are 0.625 s, just past the 0.6 s of both shakes.
    for (int i = 0; i < 40; ++i) {
        runtime.Frame(kSample);
        widest = std::max(widest, std::abs(value - 0.75f));
    }
    EXPECT_LE(widest, 0.25f + 1e-6f);
    EXPECT_GT(widest, 0.0f);
    EXPECT_EQ(t.localRotation(), startRotation);
    EXPECT_EQ(value, 0.75f);
}

std::vector<Vector3> ShakeRun() {
    // Each run has its own runtime and target, so the two paths share no objects.
    Runtime local;
    GameObject* go = GameObject::Create("Shaken");
    Tweens::ShakePosition(go->transform(), 1.0f, 0.5f);
    std::vector<Vector3> path;
    for (int i = 0; i < 32; ++i) {
        local.Frame(kSample);
        path.push_back(go->transform().localPosition());
    }
    return path;
}

TEST_F(PunchShakeTest, ShakesRepeatRunToRun) {
    // Compared exactly. It would fail if shakes drew from a random generator whose state carried
    // over from one run to the next.
    EXPECT_EQ(ShakeRun(), ShakeRun());
}

TEST(OffsetPathTest, ShakeDirectionsTurnBackAcrossTheStartByAtMostTheRandomness) {
    Random random(42);
    for (float randomness : {0.0f, 30.0f, 90.0f}) {
        SCOPED_TRACE(randomness);
        for (Vector3 strength : {Vector3(1, 1, 1), Vector3(1, 1, 0)}) {
            OffsetPath path = OffsetPath::Shake(strength, 24, randomness, false, random);
            const std::vector<Vector3>& p = path.points();
            // 24 swings plus the zero offsets at the start and the end.
            ASSERT_EQ(p.size(), 26u);
            EXPECT_EQ(p.front(), Vector3(0.0f));
            EXPECT_EQ(p.back(), Vector3(0.0f));
            // Starts at 2 because each point is compared with the swing before it, and stops
            // before the closing zero.
            for (size_t i = 2; i + 1 < p.size(); ++i) {
                // Unit strength, so the offsets are the directions themselves.
                EXPECT_NEAR(glm::length(p[i]), 1.0f, 1e-4f);
                // The angle between this swing and the exact reverse of the last one, so 0 means
                // straight back. Rounding can push the dot product slightly past 1, where acos
                // gives NaN, hence the clamp. Near 1, acos also magnifies rounding, hence the 0.05
                // degrees allowed below.
                float turn = glm::degrees(std::acos(std::clamp(glm::dot(-p[i - 1], p[i]), -1.0f, 1.0f)));
                EXPECT_LE(turn, randomness + 0.05f);
            }
        }
    }
}

TEST(OffsetPathTest, FadeOutShrinksTheShakeEvenly) {
    Random random(7);
    // Zero randomness keeps the swings on one line, so the change in x from point to point comes
    // from the fade alone.
    OffsetPath path = OffsetPath::Shake({2, 0, 0}, 4, 0.0f, true, random);
    const std::vector<Vector3>& p = path.points();
    ASSERT_EQ(p.size(), 6u);
    // Measured against the first swing's own size: the four swings have 1, 3/4, 1/2 and 1/4 of it.
    for (size_t i = 1; i <= 4; ++i)
        EXPECT_NEAR(std::abs(p[i].x), 2.0f * static_cast<float>(5 - i) / 4.0f * std::abs(p[1].x) / 2.0f,
                    1e-5f);
}

} // namespace
