/*
 * Builds JSON by appending to one string, guided by two parallel stacks that tell for each open
 * container whether it is still empty and whether it is an object. Values and both Begin methods
 * pass through BeforeValue, which settles the comma; Key writes its own comma and sets m_afterKey
 * so that the value behind the colon gets none. The End methods pop both stacks, and Take expects
 * them empty. Calls in the wrong order are reported by assert, which does nothing under NDEBUG.
 * The static Append functions format text without needing a writer.
 */
#include "engine/platform/JsonWriter.h"

#include "engine/core/Log.h"
#include "engine/platform/Utf8.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

void JsonWriter::BeforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    assert((m_containerIsObject.empty() || !m_containerIsObject.back()) &&
           "JsonWriter: object member without a key");
    // With no open container this is the top-level value, which takes no comma and has no entry to
    // update.
    if (!m_firstInContainer.empty()) {
        if (!m_firstInContainer.back())
            m_text += ',';
        m_firstInContainer.back() = false;
    }
}

void JsonWriter::BeginObject() {
    // Has to run before the pushes: it reads and updates the parent's entry, which is on top of
    // the stack only until then.
    BeforeValue();
    m_text += '{';
    m_firstInContainer.push_back(true);
    m_containerIsObject.push_back(true);
}

void JsonWriter::EndObject() {
    assert(!m_containerIsObject.empty() && m_containerIsObject.back() && !m_afterKey &&
           "JsonWriter: EndObject without an open object");
    m_text += '}';
    m_firstInContainer.pop_back();
    m_containerIsObject.pop_back();
}

void JsonWriter::BeginArray() {
    BeforeValue();
    m_text += '[';
    m_firstInContainer.push_back(true);
    m_containerIsObject.push_back(false);
}

void JsonWriter::EndArray() {
    // m_afterKey needs no test here: Key asserts an open object, and BeginArray has already
    // cleared the flag if the array is itself a member's value.
    assert(!m_containerIsObject.empty() && !m_containerIsObject.back() &&
           "JsonWriter: EndArray without an open array");
    m_text += ']';
    m_firstInContainer.pop_back();
    m_containerIsObject.pop_back();
}

void JsonWriter::Key(std::string_view key) {
    assert(!m_containerIsObject.empty() && m_containerIsObject.back() && !m_afterKey &&
           "JsonWriter: Key outside an object");
    if (!m_firstInContainer.back())
        m_text += ',';
    m_firstInContainer.back() = false;
    AppendString(m_text, key);
    m_text += ':';
    m_afterKey = true;
}

void JsonWriter::String(std::string_view utf8) {
    BeforeValue();
    AppendString(m_text, utf8);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    m_text += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    // The longest result, -9223372036854775808, has 20 characters, so to_chars always has room and
    // its error code needs no check.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_text.append(buffer, result.ptr);
}

void JsonWriter::UInt(uint64_t value) {
    BeforeValue();
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_text.append(buffer, result.ptr);
}

void JsonWriter::Float(float value) {
    BeforeValue();
    AppendFloat(m_text, value);
}

void JsonWriter::Null() {
    BeforeValue();
    m_text += "null";
}

std::string JsonWriter::Take() {
    // With both stacks empty and no key pending, swapping out the text is all it takes to make the
    // writer ready for the next document.
    assert(m_firstInContainer.empty() && !m_afterKey && "JsonWriter: Take with open containers");
    std::string out;
    out.swap(m_text);
    return out;
}

void JsonWriter::AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size();) {
        // The cast matters where char is signed: bytes from 0x80 up would turn negative and be
        // taken for control characters below.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t length = Utf8::SequenceLength(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                // Skips only the one bad byte, so a well-formed sequence starting right after it
                // is still kept.
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

void JsonWriter::AppendFloat(std::string& out, float value) {
    // JSON has no notation for NaN or infinity, so both are replaced by finite numbers before any
    // digits are made.
    if (std::isnan(value)) {
        Log::Warning("JSON writer: NaN written as 0");
        value = 0.0f;
    } else if (std::isinf(value)) {
        Log::Warning("JSON writer: infinity written as the largest finite float");
        value = value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    }
    if (value == 0.0f) {
        out += std::signbit(value) ? "-0.0" : "0";
        return;
    }

    // Shortest round-trip digits in scientific form: [-]d[.ddd]e(+|-)XX.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view sci(buffer, static_cast<size_t>(result.ptr - buffer));
    if (sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e)) {
        if (c != '.')
            digits += c;
    }
    // The copy gives atoi the terminating null that a string_view lacks; atoi accepts the leading
    // plus, so "+03" gives 3.
    int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());

    // value = 0.digits * 10^n
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;
    // A whole number, padded with zeros: 1500 is 1.5e+03, so the digits are "15", k is 2 and n is
    // 4, and two zeros follow.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 12.5 gives "125" with n 2, hence "12", the point and
        // "5".
        out.append(digits, 0, static_cast<size_t>(n));
        out += '.';
        out.append(digits, static_cast<size_t>(n));
    } else if (-6 < n && n <= 0) {
        // Below 1, with -n zeros after the point: 0.05 gives "5" with n -1, hence "0.05". The
        // smallest power of ten written this way is 1e-6, where n is -5.
        out += "0.";
        out.append(static_cast<size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits, 1);
        }
        // The exponent is n - 1 because one digit stands before the point; it gets no zero
        // padding, so 1e-7 stays "1e-7".
        out += 'e';
        out += n - 1 >= 0 ? '+' : '-';
        out += std::to_string(std::abs(n - 1));
    }
}

std::string JsonWriter::FloatText(float value) {
    std::string out;
    AppendFloat(out, value);
    return out;
}

} // namespace engine
