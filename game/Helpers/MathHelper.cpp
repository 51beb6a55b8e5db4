/*
 * Shortens a number by cutting its decimal string rather than dividing it, which is why digits are
 * dropped and not rounded. The shortened text is then parsed and printed again in the culture's
 * form, with the suffix added last.
 */
#include "game/Helpers/MathHelper.h"

#include <algorithm>
#include <charconv>

namespace game {

namespace {

// Indexed by the count of full thousands groups after the head. A uint64_t has at most 20 digits,
// so the highest index reached is (20 - 1) / 3 = 6, "Qi".
constexpr const char* kSuffixes[] = {"",   "K",  "M",  "B",  "T",  "Qa", "Qi",
                                     "Sx", "Sp", "Oc", "No", "Dc", "Un", "Du"};

} // namespace

std::string MathHelper::ConvertToEngineeringNotation(uint64_t value, int significantNumbers, int decimalCount,
                                                     const engine::CultureInfo& culture) {
    const std::string digits = std::to_string(value);
    const int n = static_cast<int>(digits.size());
    if (n <= significantNumbers)
        return engine::Cultures::FormatInteger(value, culture);

    // The head is the 1 to 3 digits before the first group: 7 digits give 1, 6 digits give 3.
    const int headLength = n % 3 == 0 ? 3 : n % 3;
    std::string text = digits.substr(0, static_cast<size_t>(headLength));
    if (significantNumbers - headLength >= 1) {
        // With (3, 3), 12345 has a head of 2, which leaves one digit: "12.3".
        const int fraction = std::max(0, std::min(significantNumbers - headLength, decimalCount));
        text += '.';
        text += digits.substr(static_cast<size_t>(headLength), static_cast<size_t>(fraction));
    }

    // Read back as a float in the invariant form, then print it as the culture prints floats, which
    // drops trailing zeros ("1.00" -> "1").
    float number = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return engine::Cultures::FormatFloat(number, culture) + kSuffixes[(n - 1) / 3];
}

std::string MathHelper::ConvertToEngineeringNotation(uint64_t value, int significantNumbers,
                                                     int decimalCount) {
    return ConvertToEngineeringNotation(value, significantNumbers, decimalCount, engine::Cultures::Current());
}

} // namespace game
