/*
 * Cleans a typed player name: Accept trims blanks at both ends and passes the rest to Upper, which
 * changes letters byte by byte without altering the length.
 */
#include "game/core/PlayerName.h"

namespace game {

std::string PlayerName::Upper(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00E0..U+00FE (but U+00F7, the division sign) map 0x20 down: C3 A0..BE -> C3 80..9E.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
                out[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        }
    }
    return out;
}

std::string PlayerName::Accept(std::string_view entered, const std::string& previous) {
    const size_t first = entered.find_first_not_of(" \t");
    // Past this check a non-blank character exists, so `last` below is a real index.
    if (first == std::string_view::npos)
        return previous;
    const size_t last = entered.find_last_not_of(" \t");
    // "  bob " gives first 2 and last 4, so three characters are kept: "BOB".
    return Upper(entered.substr(first, last - first + 1));
}

} // namespace game
