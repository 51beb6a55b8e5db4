/*
 * Validates UTF-8 one sequence at a time. SequenceLength picks the length and the allowed range of
 * the second byte from the lead byte, then checks the rest. IsValid steps through the text by
 * those lengths and stops at the first 0; empty text is valid.
 */
#include "engine/platform/Utf8.h"

namespace engine {

size_t Utf8::SequenceLength(std::string_view text, size_t offset) {
    if (offset >= text.size())
        return 0;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;

    size_t length = 0;
    unsigned char secondMin = 0x80, secondMax = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondMin = 0xA0; // no overlong three-byte forms
        else if (lead == 0xED)
            secondMax = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondMin = 0x90; // no overlong four-byte forms
        else if (lead == 0xF4)
            secondMax = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is rejected before its bytes are read.
    if (text.size() - offset < length)
        return 0;
    // For example, ED A0 80 fails here because A0 is above 9F, while E2 82 AC passes with length
    // 3.
    if (byte(1) < secondMin || byte(1) > secondMax)
        return 0;
    for (size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

bool Utf8::IsValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t length = SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace engine
