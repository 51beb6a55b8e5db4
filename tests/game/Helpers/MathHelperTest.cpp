/*
 * These tests fix how large numbers are shortened to a few digits with a suffix for each group of
 * three. A table covers the digit limits and the size of the input, and two further tests cover
 * the decimal separator, taken either from a culture passed in or from the current one.
 */
#include "game/Helpers/MathHelper.h"

#include <gtest/gtest.h>
#include <limits>

using engine::CultureInfo;
using engine::Cultures;
using game::MathHelper;

namespace {

TEST(MathHelperTest, EngineeringNotationCutsDigitsAndAddsTheGroupSuffix) {
    const CultureInfo english = Cultures::ForName("en-US");
    struct Case {
        uint64_t value;
        int significant, decimals;
        const char* text;
    };
    // Both limits apply. For 123456, five significant digits allow 123.45K, but one decimal cuts
    // that to 123.4K. Zeros left at the end are dropped, so 1009 becomes 1.00 and then 1K. A
    // number whose digits all fit, such as 1234 with five, gets no suffix.
    const Case cases[] = {
        // The worked examples, with (3, 3).
        {999, 3, 3, "999"},
        {1000, 3, 3, "1K"},
        {1234, 3, 3, "1.23K"},
        {12345, 3, 3, "12.3K"},
        {123456, 3, 3, "123K"},
        {999999, 3, 3, "999K"},
        {1000000, 3, 3, "1M"},
        {1234567, 3, 3, "1.23M"},
        // Digits are cut, never rounded up.
        {1999999, 3, 3, "1.99M"},
        {1009, 3, 3, "1K"},
        {1090, 3, 3, "1.09K"},
        {0, 3, 3, "0"},
        {7, 3, 3, "7"},
        {1000000000, 3, 3, "1B"},
        {1000000000000ull, 3, 3, "1T"},
        {1000000000000000ull, 3, 3, "1Qa"},
        {std::numeric_limits<uint64_t>::max(), 3, 3, "18.4Qi"},
        // Other digit budgets.
        {1234, 5, 3, "1234"},
        {123456, 5, 1, "123.4K"},
        {123456, 5, 3, "123.45K"},
        {1234, 3, 0, "1K"},
        {1234567, 6, 6, "1.23456M"},
        {1234567, 2, 3, "1.2M"},
        {1234567, 1, 3, "1M"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(c.value, c.significant, c.decimals, english),
                  c.text)
            << c.value << " (" << c.significant << ", " << c.decimals << ")";
}

TEST(MathHelperTest, DecimalCommaCulturesUseTheirSeparator) {
    const CultureInfo french = Cultures::ForName("fr-FR");
    const CultureInfo german = Cultures::ForName("de-DE");
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234, 3, 3, french), "1,23K");
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(12345, 3, 3, german), "12,3K");
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1000, 3, 3, french), "1K");
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(999, 3, 3, german), "999");
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234567, 3, 3, german), "1,23M");
}

TEST(MathHelperTest, TheShortFormUsesTheCurrentCulture) {
    const CultureInfo saved = Cultures::Current();
    Cultures::SetCurrent(Cultures::ForName("fr-FR"));
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234, 3, 3), "1,23K");
    // The current culture is shared by the whole process, so it is put back. The last check
    // expects a culture with a decimal point to have been active at the start.
    Cultures::SetCurrent(saved);
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234, 3, 3), "1.23K");
}

} // namespace
