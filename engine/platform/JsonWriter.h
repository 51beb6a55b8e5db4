// Compact JSON text writer (no white space) for files whose exact bytes matter: members come out in
// the order they are written, strings are escaped so any UTF-8 text round-trips, floats are printed
// with the fewest digits that read back to the same 32-bit value.
//
//     JsonWriter w;
//     w.BeginObject();
//     w.Key("name"); w.String(name);
//     w.Key("scores"); w.BeginArray(); w.Int(3); w.Int(5); w.EndArray();
//     w.EndObject();
//     std::string text = w.Take();
//
// Contract: keys only inside objects, one value per key; unbalanced Begin/End calls assert.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);

    void String(std::string_view utf8);
    void Bool(bool value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    void Float(float value);
    void Null();

    const std::string& text() const { return m_text; }
    // The finished text; the writer starts over empty.
    std::string Take();

    // `text` as a quoted JSON string: '"' and '\' escaped, control characters as \b \f \n \r \t or
    // \u00XX, other UTF-8 copied as is, ill-formed bytes replaced by U+FFFD.
    static void AppendString(std::string& out, std::string_view text);
    // Shortest digits that read back to `value`, laid out like JavaScript numbers: positional for
    // 1e-6 <= |value| < 1e21 ("0.1", "10", "1000000"), otherwise "1e-7" / "3.4e+38". Negative zero
    // is "-0.0" (so it reads back as a float); NaN becomes 0 and infinities the largest finite float.
    static void AppendFloat(std::string& out, float value);
    static std::string FloatText(float value);

private:
    void BeforeValue();

    std::string m_text;
    // One entry per open container: true while it has no member yet.
    std::vector<bool> m_firstInContainer;
    std::vector<bool> m_containerIsObject;
    bool m_afterKey = false;
};

} // namespace engine
