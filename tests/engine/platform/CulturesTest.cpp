/*
 * Checks the culture list, the choice of a culture from the system's language, and the number text
 * produced with a culture's decimal separator. Language tests go from a POSIX locale name to an
 * English language name, and from that name to an entry in the list. Formatting tests pass a
 * culture to the formatters and compare whole strings. The environment is process-wide state, so
 * the test that changes it first saves and clears the variables concerned.
 */
#include "engine/platform/Cultures.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

using engine::CultureInfo;
using engine::Cultures;

namespace {

// Searches the list from the front and gives the position, so tests can compare the order of two
// cultures as well as their presence. Callers that dereference the result directly need a name
// that is in the list.
std::optional<size_t> IndexOf(std::string_view name) {
    const auto& list = Cultures::SpecificCultures();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name)
            return i;
    }
    return std::nullopt;
}

TEST(CulturesTest, SpecificCulturesNameARegionWithEnglishDisplayNames) {
    const std::pair<const char*, const char*> expected[] = {
        {"fr-FR", "French (France)"},          {"fr-BE", "French (Belgium)"},
        {"en-GB", "English (United Kingdom)"}, {"de-DE", "German (Germany)"},
        {"pt-BR", "Portuguese (Brazil)"},      {"ja-JP", "Japanese (Japan)"},
    };
    for (auto [name, englishName] : expected) {
        auto index = IndexOf(name);
        ASSERT_TRUE(index) << name;
        EXPECT_EQ(Cultures::SpecificCultures()[*index].englishName, englishName);
    }
    // Neutral cultures (a language without a region) are not specific.
    EXPECT_FALSE(IndexOf("fr"));
    EXPECT_FALSE(IndexOf("en"));
    for (const CultureInfo& culture : Cultures::SpecificCultures())
        EXPECT_NE(culture.name.find('-'), std::string::npos) << culture.name;
    // ICU lists locales by their identifiers.
    EXPECT_LT(*IndexOf("fr-BE"), *IndexOf("fr-FR"));
    EXPECT_LT(*IndexOf("de-DE"), *IndexOf("en-GB"));
}

TEST(CulturesTest, DecimalSeparatorIsTheCulturesWithLatinDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"en-US", "."}, {"en-GB", "."}, {"fr-FR", ","}, {"de-DE", ","}, {"pt-BR", ","}, {"ja-JP", "."},
    };
    for (auto [name, separator] : cases)
        EXPECT_EQ(Cultures::ForName(name).decimalSeparator, separator) << name;
    // Cultures whose own numbering system is not Latin still print Latin digits.
    for (const char* name : {"ar-EG", "fa-IR", "hi-IN", "bn-BD"}) {
        std::string text = Cultures::FormatFloat(1.5f, Cultures::ForName(name));
        // Only the two ends are compared, because the separator between them depends on the
        // culture and may take more than one byte in UTF-8.
        EXPECT_EQ(text.front(), '1') << name;
        EXPECT_EQ(text.back(), '5') << name;
    }
}

TEST(CulturesTest, LanguageOfAPosixLocaleName) {
    // The encoding after the dot and the modifier after the @ play no part in the result. Names
    // that carry no language, and codes that match none, give an empty string and not a default.
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "French"},
        {"de_DE@euro", "German"},
        {"pt_BR", "Portuguese"},
        {"en", "English"},
        {"es_ES.ISO-8859-1", "Spanish"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
        {"xx_YY", ""},
    };
    for (auto [locale, language] : cases)
        EXPECT_EQ(Cultures::LanguageOfLocale(locale), language) << locale;
}

// Clears the locale variables for the length of a scope and puts them back in the destructor,
// which also runs when an assertion leaves the test early. Without it the result would depend on
// the machine running the tests.
class EnvironmentGuard {
public:
    EnvironmentGuard() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, since the pointer from getenv need not stay
            // valid after the environment changes. An empty optional marks a variable that was not
            // set, as distinct from one set to an empty string.
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    ~EnvironmentGuard() {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST(CulturesTest, SystemLanguageReadsLcAllThenLcMessagesThenLang) {
    EnvironmentGuard guard;
    EXPECT_EQ(Cultures::SystemLanguage(), "English");
    ::setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(Cultures::SystemLanguage(), "German");
    ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(Cultures::SystemLanguage(), "French");
    ::setenv("LC_ALL", "it_IT.UTF-8", 1);
    EXPECT_EQ(Cultures::SystemLanguage(), "Italian");
    ::setenv("LC_ALL", "C", 1);
    // LC_ALL still wins when it names no language: the result is English, the same as with nothing
    // set, and not the French that LC_MESSAGES holds at this point.
    EXPECT_EQ(Cultures::SystemLanguage(), "English");
}

TEST(CulturesTest, PickTakesTheFirstCultureNamingTheLanguageElseTheFirstEnglishOne) {
    const CultureInfo& french = Cultures::PickForLanguage("French");
    EXPECT_EQ(french.englishName.rfind("French (", 0), 0u) << french.englishName;
    EXPECT_EQ(french.decimalSeparator, ",");
    // No entry before the chosen one may mention French, which proves that the pick is the first
    // match in list order.
    for (size_t i = 0; i < *IndexOf(french.name); ++i)
        EXPECT_EQ(Cultures::SpecificCultures()[i].englishName.find("French"), std::string::npos);

    const CultureInfo& fallback = Cultures::PickForLanguage("Klingon");
    EXPECT_NE(fallback.englishName.find("English"), std::string::npos);
    // Comparing addresses shows that both calls return the same entry, not just equal contents.
    EXPECT_EQ(&fallback, &Cultures::PickForLanguage("English"));
}

TEST(CulturesTest, FloatsPrintAsNormallyPrintedWithTheCulturesSeparator) {
    const CultureInfo& invariant = Cultures::Invariant();
    const CultureInfo german = Cultures::ForName("de-DE");
    struct Case {
        float value;
        const char* invariantText;
        const char* germanText;
    };
    // Seven significant digits at most are kept, so 1.2345678 ends in 568 and the rounding noise
    // of 0.1f + 0.2f disappears. Exponents carry a sign and at least two digits. The culture
    // changes only the separator: 1.5E+20 becomes 1,5E+20, while 1E+15 has none to change.
    const Case cases[] = {
        {1.1f, "1.1", "1,1"},
        {1.3f, "1.3", "1,3"},
        {0.5f, "0.5", "0,5"},
        {10.0f, "10", "10"},
        {0.0f, "0", "0"},
        {-2.25f, "-2.25", "-2,25"},
        {1.23f, "1.23", "1,23"},
        {1.2345678f, "1.234568", "1,234568"},
        {0.1f + 0.2f, "0.3", "0,3"},
        {123456.7f, "123456.7", "123456,7"},
        {0.0001f, "0.0001", "0,0001"},
        {0.000001f, "1E-06", "1E-06"},
        {1e15f, "1E+15", "1E+15"},
        {1.5e20f, "1.5E+20", "1,5E+20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cultures::FormatFloat(c.value, invariant), c.invariantText) << c.value;
        EXPECT_EQ(Cultures::FormatFloat(c.value, german), c.germanText) << c.value;
    }
}

TEST(CulturesTest, FixedPatternsRoundHalvesAwayFromZero) {
    const CultureInfo& invariant = Cultures::Invariant();
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    // 2.5 gives 3, where rounding halves to even would give 2. 9.96 carries into a new digit and
    // keeps its decimal, as 10.0. -0.04 rounds to zero and loses its minus sign.
    const Case cases[] = {
        {2.5f, 0, "3"},    {3.5f, 0, "4"},     {-2.5f, 0, "-3"},  {2.4f, 0, "2"},       {0.15f, 1, "0.2"},
        {1.25f, 1, "1.3"}, {1.5f, 1, "1.5"},   {3.0f, 1, "3.0"},  {9.96f, 1, "10.0"},   {0.05f, 1, "0.1"},
        {0.04f, 1, "0.0"}, {-0.04f, 1, "0.0"}, {0.0f, 2, "0.00"}, {1234.5f, 0, "1235"}, {0.001f, 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cultures::FormatFixed(c.value, c.decimals, invariant), c.text)
            << c.value << " / " << c.decimals;
    EXPECT_EQ(Cultures::FormatFixed(1.25f, 1, Cultures::ForName("fr-FR")), "1,3");
}

TEST(CulturesTest, IntegersHaveNoGrouping) {
    const CultureInfo french = Cultures::ForName("fr-FR");
    // The largest 64-bit unsigned value shows that the number does not pass through a signed or
    // floating type, either of which would alter its digits.
    EXPECT_EQ(Cultures::FormatInteger(uint64_t{18446744073709551615ull}, french), "18446744073709551615");
    EXPECT_EQ(Cultures::FormatInteger(int64_t{-1234567}, french), "-1234567");
}

} // namespace
