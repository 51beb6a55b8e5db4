/*
 * Turns ICU's locale data into small culture records and writes numbers with their decimal
 * separators. Lookups walk ICU's list of available locales, keep those that name a region, and
 * hold what they build in function-local statics. Float text comes from std::to_chars, not ICU:
 * ToDigits splits the scientific form into sign, digits and exponent, and FormatFloat and
 * FormatFixed lay those out around the separator. The current culture is one shared object that
 * SetCurrent overwrites; the formatters do not read it but use the culture they are passed.
 */
#include "engine/platform/Cultures.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <utility>

namespace engine {

namespace {

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string DecimalSeparatorOf(const icu::Locale& locale) {
    // Latin digits whatever the culture's own numbering system, so take the symbols of the "latn" system.
    icu::Locale latin(locale);
    UErrorCode status = U_ZERO_ERROR;
    latin.setKeywordValue("numbers", "latn", status);
    // ICU calls return at once when handed a failed status, so it is reset here: if the keyword
    // could not be set, the symbols are still loaded for the plain locale.
    status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(latin, status);
    if (U_FAILURE(status))
        return ".";
    std::string separator = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    return separator.empty() ? "." : separator;
}

CultureInfo MakeCulture(const icu::Locale& locale) {
    CultureInfo culture;
    UErrorCode status = U_ZERO_ERROR;
    culture.name = locale.toLanguageTag<std::string>(status);
    icu::UnicodeString display;
    locale.getDisplayName(icu::Locale::getEnglish(), display);
    culture.englishName = ToUtf8(display);
    culture.decimalSeparator = DecimalSeparatorOf(locale);
    return culture;
}

// The specific cultures' names without their number formats (reading those is the slow part), and
// each culture made in full on first request, so picking one culture does not build them all.
struct NamedLocale {
    std::string name;
    std::string englishName;
    icu::Locale locale;
};

// A culture's position in this list is also its index in MadeCulture, so the list must keep its
// order and size once built.
const std::vector<NamedLocale>& NamedLocales() {
    static const std::vector<NamedLocale> named = [] {
        std::vector<NamedLocale> list;
        int32_t count = 0;
        const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
        for (int32_t i = 0; i < count; ++i) {
            // A bare language such as "fr" has no country and is left out.
            if (locales[i].getCountry()[0] == '\0')
                continue;
            UErrorCode status = U_ZERO_ERROR;
            icu::UnicodeString display;
            locales[i].getDisplayName(icu::Locale::getEnglish(), display);
            list.push_back(
                NamedLocale{locales[i].toLanguageTag<std::string>(status), ToUtf8(display), locales[i]});
        }
        return list;
    }();
    return named;
}

// `index` must be a valid position in NamedLocales. A slot stays null until its culture is first
// asked for; after that the same object is returned each time.
const CultureInfo& MadeCulture(size_t index) {
    static std::vector<std::unique_ptr<CultureInfo>> made(NamedLocales().size());
    if (!made[index])
        made[index] = std::make_unique<CultureInfo>(MakeCulture(NamedLocales()[index].locale));
    return *made[index];
}

// A function-local static is built on first use, so the copy of the invariant culture does not
// depend on the order in which globals are initialised.
CultureInfo& CurrentCulture() {
    static CultureInfo current = Cultures::Invariant();
    return current;
}

// value = 0.d1d2...dk * 10^(exponent + 1), i.e. d1.d2...dk * 10^exponent; digits without trailing zeros.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Prints in scientific form and takes the text apart: -1200 gives "-1.2e+03", so negative, digits
// "12", exponent 3. `precision` counts the digits after the point; without it to_chars writes the
// shortest text that reads back to the same float. The value must be finite, because NaN and
// infinity print without an exponent; both callers sort them out first.
DecimalDigits ToDigits(float value, std::optional<int> precision) {
    char buffer[48];
    auto result =
        precision
            ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, *precision)
            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    DecimalDigits d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.')
            d.digits += c;
    }
    d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    // The last digit stays even when it is '0', so `digits` is not emptied.
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Shortest round-trip digits, cut to 7 significant digits (correctly rounded) when they need more.
DecimalDigits GeneralDigits(float value) {
    DecimalDigits d = ToDigits(value, std::nullopt);
    // Precision 6 means one digit before the point and six after. 16777216 needs eight digits, so
    // it becomes 1.677722e+07 and later prints as 16777220.
    if (d.digits.size() > 7)
        d = ToDigits(value, 6);
    return d;
}

// Places the separator by exponent. 0.05 is digits "5", exponent -2: "0", separator, one zero,
// "5". 1200 is "12", exponent 3: the digits padded with two zeros and no separator. 12.5 is "125",
// exponent 1: split after two digits.
std::string Positional(const DecimalDigits& d, const std::string& separator) {
    std::string out = d.negative ? "-" : "";
    const int integerDigits = d.exponent + 1;
    if (integerDigits <= 0) {
        out += "0" + separator;
        out.append(static_cast<size_t>(-integerDigits), '0');
        out += d.digits;
        return out;
    }
    const auto count = static_cast<size_t>(integerDigits);
    if (d.digits.size() <= count) {
        out += d.digits;
        out.append(count - d.digits.size(), '0');
    } else {
        out.append(d.digits, 0, count);
        out += separator;
        out.append(d.digits, count);
    }
    return out;
}

} // namespace

// Builds every culture in full on the first call, number formats included, which costs far more
// than the name-only list that ForName uses.
const std::vector<CultureInfo>& Cultures::SpecificCultures() {
    static const std::vector<CultureInfo> cultures = [] {
        std::vector<CultureInfo> list;
        int32_t count = 0;
        const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
        for (int32_t i = 0; i < count; ++i) {
            if (locales[i].getCountry()[0] != '\0')
                list.push_back(MakeCulture(locales[i]));
        }
        return list;
    }();
    return cultures;
}

const CultureInfo& Cultures::Invariant() {
    static const CultureInfo invariant{"", "Invariant Language (Invariant Country)", "."};
    return invariant;
}

CultureInfo Cultures::ForName(std::string_view tag) {
    const std::vector<NamedLocale>& named = NamedLocales();
    for (size_t i = 0; i < named.size(); ++i) {
        // The match is exact and case-sensitive; other spellings, and tags without a region such
        // as "fr", go on to ICU's parser below.
        if (named[i].name == tag)
            return MadeCulture(i);
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale =
        icu::Locale::forLanguageTag(icu::StringPiece(tag.data(), static_cast<int32_t>(tag.size())), status);
    if (U_FAILURE(status) || tag.empty() || locale.isBogus() || locale.getLanguage()[0] == '\0')
        return Invariant();
    return MakeCulture(locale);
}

// Cuts from the right, then the left: "de_DE@euro" loses "@euro", then "_DE", and "de" is looked
// up as "German".
std::string Cultures::LanguageOfLocale(std::string_view posixLocale) {
    std::string_view name = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    std::string_view code = name.substr(0, name.find_first_of("_-"));
    if (code.empty() || code == "C" || code == "POSIX")
        return {};
    std::string language(code);
    // Lower case matters for the echo check below, which compares ICU's answer with this text. The
    // unsigned char parameter keeps bytes above 127 from reaching std::tolower as negative values,
    // which is undefined.
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    icu::Locale locale(language.c_str());
    icu::UnicodeString display;
    locale.getDisplayLanguage(icu::Locale::getEnglish(), display);
    std::string english = ToUtf8(display);
    // ICU echoes codes it has no name for.
    if (english.empty() || english == language)
        return {};
    return english;
}

// The first variable that is set and not empty decides, even when it names no language: LC_ALL=C
// gives "English" although LANG may be fr_FR.UTF-8.
std::string Cultures::SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            std::string language = LanguageOfLocale(value);
            return language.empty() ? "English" : language;
        }
    }
    return "English";
}

const CultureInfo& Cultures::PickForLanguage(std::string_view language) {
    // Names are made one locale at a time, in ICU's order, only until the first match: picking the
    // culture at start-up does not name every locale ICU knows. A language asked for again gets the
    // same answer without the walk (start-up picks ahead on a worker thread, hence the lock).
    static std::mutex mutex;
    // `answers` and the callers hold addresses of these cultures, so each has its own allocation;
    // stored by value, they would move when the vector grows.
    static std::vector<std::unique_ptr<CultureInfo>> picked;
    static std::vector<std::pair<std::string, const CultureInfo*>> answers;
    const std::lock_guard<std::mutex> lock(mutex);
    for (const auto& [asked, answer] : answers)
        if (asked == language)
            return *answer;
    // Files the result under the language asked for, not the one found, so a language that fell
    // back to English is also answered without a second walk.
    auto answer = [&](const CultureInfo& culture) -> const CultureInfo& {
        answers.emplace_back(std::string(language), &culture);
        return culture;
    };
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    // The whole list is searched for the language before "English" gets a turn. The search is a
    // case-sensitive substring test on the full display name, region included.
    for (std::string_view wanted : {language, std::string_view("English")}) {
        for (int32_t i = 0; i < count; ++i) {
            if (locales[i].getCountry()[0] == '\0')
                continue;
            icu::UnicodeString display;
            locales[i].getDisplayName(icu::Locale::getEnglish(), display);
            if (ToUtf8(display).find(wanted) == std::string::npos)
                continue;
            UErrorCode status = U_ZERO_ERROR;
            const std::string tag = locales[i].toLanguageTag<std::string>(status);
            // Different requests can end at the same locale, for example "English" and an unknown
            // language; they then share one object.
            for (const std::unique_ptr<CultureInfo>& culture : picked)
                if (culture->name == tag)
                    return answer(*culture);
            picked.push_back(std::make_unique<CultureInfo>(MakeCulture(locales[i])));
            return answer(*picked.back());
        }
    }
    return answer(Invariant());
}

const CultureInfo& Cultures::Current() {
    return CurrentCulture();
}

// Copies into the shared object, so references obtained earlier from Current() show the new
// culture too.
void Cultures::SetCurrent(const CultureInfo& culture) {
    CurrentCulture() = culture;
}

// The culture is unused: without grouping, and with Latin digits throughout, the text is the same
// for each one.
std::string Cultures::FormatInteger(int64_t value, const CultureInfo&) {
    return std::to_string(value);
}

std::string Cultures::FormatInteger(uint64_t value, const CultureInfo&) {
    return std::to_string(value);
}

std::string Cultures::FormatFloat(float value, const CultureInfo& culture) {
    // Only NaN differs from itself.
    if (value != value)
        return "NaN";
    if (value == 1.0f / 0.0f)
        return "Infinity";
    if (value == -1.0f / 0.0f)
        return "-Infinity";
    // Negative zero compares equal to zero, so it prints without a sign.
    if (value == 0.0f)
        return "0";
    DecimalDigits d = GeneralDigits(value);
    // The exponent is that of the leading digit: 0.00001 has -5 and is still written out, while
    // 1.5e15 has 15 and becomes "1.5E+15".
    if (d.exponent >= -5 && d.exponent < 15)
        return Positional(d, culture.decimalSeparator);
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1)
        out += culture.decimalSeparator + d.digits.substr(1);
    int exponent = d.exponent < 0 ? -d.exponent : d.exponent;
    out += d.exponent < 0 ? "E-" : "E+";
    // The exponent has at least two digits, as in "1E-06".
    if (exponent < 10)
        out += '0';
    out += std::to_string(exponent);
    return out;
}

std::string Cultures::FormatFixed(float value, int decimals, const CultureInfo& culture) {
    decimals = std::max(decimals, 0);
    DecimalDigits d;
    // NaN and the infinities have no exponent for ToDigits to read, so they are treated like zero.
    if (value == value && value != 0.0f && value != 1.0f / 0.0f && value != -1.0f / 0.0f)
        d = ToDigits(value, std::nullopt);
    else
        d.digits = "0";

    // Keep the digits down to 10^-decimals, rounding the rest half away from zero.
    const int kept = d.exponent + 1 + decimals;
    std::string digits;
    int exponent = d.exponent;
    // With `kept` negative, even the first digit is below the place that decides rounding: 0.004
    // to one decimal has exponent -3 and `kept` -1, so it is zero.
    if (kept < 0 || d.digits == "0") {
        digits = "0";
        exponent = 0;
    } else {
        digits =
            d.digits.substr(0, static_cast<size_t>(std::min<int>(kept, static_cast<int>(d.digits.size()))));
        // Only the first dropped digit counts. 0.25 to one decimal has digits "25" and `kept` 1:
        // "2" stays, the '5' rounds it up, and the result is 0.3.
        bool roundUp =
            static_cast<size_t>(kept) < d.digits.size() && d.digits[static_cast<size_t>(kept)] >= '5';
        if (digits.empty()) {
            // Every digit lies below the last kept place.
            digits = roundUp ? "1" : "0";
            // The single "1" stands on the last kept place: 0.06 to one decimal has `kept` 0 and
            // rounds up to 0.1.
            exponent = roundUp ? -decimals : 0;
        } else if (roundUp) {
            // Carries through trailing nines. 9.96 to one decimal keeps "99", which turns to "00";
            // the carry then runs off the front, so a '1' is put there and the exponent grows by
            // one, giving 10.0.
            int i = static_cast<int>(digits.size()) - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
                --i;
            }
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            } else {
                ++digits[static_cast<size_t>(i)];
            }
        }
    }
    // A negative value that rounds to nothing loses its sign: -0.04 to one decimal prints "0.0".
    bool isZero = digits.find_first_not_of('0') == std::string::npos;

    // Lay out with exactly `decimals` decimals.
    std::string integerPart, fraction;
    const int integerDigits = exponent + 1;
    for (int place = integerDigits - 1; place >= -decimals; --place) {
        // place p holds digit index (integerDigits - 1 - p)
        int index = integerDigits - 1 - place;
        char c = (index >= 0 && index < static_cast<int>(digits.size())) ? digits[static_cast<size_t>(index)]
                                                                         : '0';
        (place >= 0 ? integerPart : fraction) += c;
    }
    if (integerPart.empty())
        integerPart = "0";
    std::string out = (d.negative && !isZero) ? "-" : "";
    out += integerPart;
    if (decimals > 0)
        out += culture.decimalSeparator + fraction;
    return out;
}

} // namespace engine
