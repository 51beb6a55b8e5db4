// Counter arithmetic that stops at the ends of its type instead of wrapping or overflowing: a
// counter kept for years (levels won, a balance, a timestamp) or read from a tampered save holds at
// its largest value rather than turning negative, to zero or into undefined behaviour.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace engine::saturating {

// a + b held within T's range.
template <std::integral T>
constexpr T Add(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// a - b held within T's range (0 for an unsigned a below b).
template <std::integral T>
constexpr T Subtract(T a, T b) {
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference))
        return difference;
    return b > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// A floating-point value truncated toward zero into T, held within T's range; NaN gives 0.
template <std::integral T, std::floating_point F>
constexpr T FromFloat(F value) {
    if (std::isnan(value))
        return 0;
    // The bounds as F: max() itself may round up to 2^n, which no longer fits, hence >=.
    if (value >= static_cast<F>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (value <= static_cast<F>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return static_cast<T>(value);
}

} // namespace engine::saturating
