/*
 * Pins down integer arithmetic that stops at the ends of a type instead of wrapping, and float
 * conversion that clamps in the same way. The cases sit on or just past each limit, where a plain
 * operator or cast would wrap or be undefined.
 */
#include "engine/core/Saturating.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

namespace saturating = engine::saturating;

TEST(SaturatingTest, AddAndSubtractHoldAtTheEndsOfTheType) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr uint64_t kMaxU = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(saturating::Add(kMax, 1), kMax);
    EXPECT_EQ(saturating::Add(kMax - 1, 1), kMax);
    EXPECT_EQ(saturating::Add(kMin, -1), kMin);
    EXPECT_EQ(saturating::Add(40, 2), 42);
    EXPECT_EQ(saturating::Add(kMaxU - 3, uint64_t{10}), kMaxU);
    // The true sum is 4294967299, four past the maximum; wrapping would give 3.
    EXPECT_EQ(saturating::Add(uint32_t{4294967290u}, uint32_t{9}), 4294967295u);
    EXPECT_EQ(saturating::Subtract(uint64_t{3}, uint64_t{5}), 0u);
    EXPECT_EQ(saturating::Subtract(kMin, 1), kMin);
    EXPECT_EQ(saturating::Subtract(kMax, -1), kMax);
}

TEST(SaturatingTest, FloatsTruncateIntoTheRangeAndNaNGivesZero) {
    EXPECT_EQ(saturating::FromFloat<int32_t>(3e9f), std::numeric_limits<int32_t>::max());
    // This float is 2^31, one above the int32_t maximum. That maximum has no exact float form and
    // rounds up to this same value, so a simple greater-than test against it would let this input
    // through.
    EXPECT_EQ(saturating::FromFloat<int32_t>(2147483648.0f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(saturating::FromFloat<int32_t>(-3e9f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(saturating::FromFloat<int32_t>(-7.9f), -7);
    EXPECT_EQ(saturating::FromFloat<uint64_t>(1e30f), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(saturating::FromFloat<uint64_t>(-2.5), 0u);
    EXPECT_EQ(saturating::FromFloat<uint32_t>(5e9), std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(saturating::FromFloat<uint32_t>(12.99), 12u);
    EXPECT_EQ(saturating::FromFloat<int64_t>(std::numeric_limits<float>::infinity()),
              std::numeric_limits<int64_t>::max());
    // NaN fails every ordered comparison, so range checks alone would not catch it.
    EXPECT_EQ(saturating::FromFloat<int32_t>(std::numeric_limits<float>::quiet_NaN()), 0);
}

} // namespace
