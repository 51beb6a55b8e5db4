// Cultures (locales) and culture-aware number text, on ICU.
//
// - SpecificCultures(): the locales that name a region (fr-FR, fr-BE, en-GB, ...) with their English
//   display names ("French (Belgium)"), in the order ICU lists them.
// - SystemLanguage(): the English name of the language of the user's locale (LC_ALL, then
//   LC_MESSAGES, then LANG), "English" when unset or unknown.
// - Number text uses the culture's decimal separator with Latin digits and no digit grouping.
// - Current(): the culture the game formats numbers with; the invariant culture until SetCurrent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CultureInfo {
    // BCP 47 tag ("fr-FR", "sr-Latn-BA"); empty for the invariant culture.
    std::string name;
    // "French (France)"; "Invariant Language (Invariant Country)" for the invariant culture.
    std::string englishName;
    std::string decimalSeparator = ".";
};

class Cultures {
public:
    static const std::vector<CultureInfo>& SpecificCultures();
    static const CultureInfo& Invariant();
    // The culture of a BCP 47 tag ("de-DE", "fr"), the invariant culture when ICU does not know it.
    static CultureInfo ForName(std::string_view tag);

    static std::string SystemLanguage();
    // English name of the language of a POSIX locale name ("fr_FR.UTF-8" -> "French"); empty for
    // "C", "POSIX", an empty name or a language ICU does not know.
    static std::string LanguageOfLocale(std::string_view posixLocale);
    // The first specific culture whose English name contains `language`; failing that the first one
    // containing "English"; failing that the invariant culture.
    static const CultureInfo& PickForLanguage(std::string_view language);

    static const CultureInfo& Current();
    static void SetCurrent(const CultureInfo& culture);

    // Whole numbers: Latin digits, a leading '-' when negative, no grouping.
    static std::string FormatInteger(int64_t value, const CultureInfo& culture);
    static std::string FormatInteger(uint64_t value, const CultureInfo& culture);
    // A float as it is normally printed: the shortest text of up to 7 significant digits that reads
    // back to the value, trailing zeros dropped (1.1, 0.5, 10, 1.234568), with the culture's decimal
    // separator; scientific ("1E+15", "1E-06") outside 1e-5 <= |value| < 1e15.
    static std::string FormatFloat(float value, const CultureInfo& culture);
    // Fixed decimals, like the patterns "0" and "0.0": halves round away from zero, applied to the
    // value's shortest decimal text (so 0.15f gives "0.2", 2.5f with 0 decimals "3").
    static std::string FormatFixed(float value, int decimals, const CultureInfo& culture);
};

} // namespace engine
