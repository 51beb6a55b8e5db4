/*
 * Compares JSON text with exact expected strings, for single floats, for escaped strings and for a
 * nested document built call by call. Floats are also parsed back, since the shortest text is only
 * right if it restores the same value. The document test relies on the writer placing commas
 * itself: the caller issues keys, values and matching begin and end calls, then takes the finished
 * text.
 */
#include "engine/platform/JsonWriter.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using engine::JsonWriter;

namespace {

float ReadBack(const std::string& text) {
    return std::strtof(text.c_str(), nullptr);
}

// Copies out the bit pattern, because comparing floats with == would treat 0 and -0 as equal and
// miss a lost sign.
uint32_t Bits(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

TEST(JsonWriterTest, FloatsPrintShortestAndReadBackToTheSameBits) {
    // Plain notation holds down to 0.000001, and 1e-7 switches to an exponent; at the large end
    // 1e21 has one too. One third needs only eight digits to be told from its neighbouring floats.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0.0"},
        {0.1f, "0.1"},
        {1.0f, "1"},
        {10.0f, "10"},
        {-2.5f, "-2.5"},
        {0.75f, "0.75"},
        {1.0f / 3.0f, "0.33333334"},
        {1e6f, "1000000"},
        {123456.79f, "123456.79"},
        {16777216.0f, "16777216"},
        {1e-6f, "0.000001"},
        {1e-7f, "1e-7"},
        {3.4e38f, "3.4e+38"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {1e21f, "1e+21"},
    };
    for (auto [value, expected] : cases) {
        std::string text = JsonWriter::FloatText(value);
        EXPECT_EQ(text, expected) << value;
        EXPECT_EQ(Bits(ReadBack(text)), Bits(value)) << text;
    }
}

TEST(JsonWriterTest, NonFiniteFloatsBecomeValidNumbers) {
    // JSON has no literal for NaN or infinity, so NaN turns into 0 and the infinities into the
    // largest finite float of the same sign.
    EXPECT_EQ(JsonWriter::FloatText(std::numeric_limits<float>::quiet_NaN()), "0");
    EXPECT_EQ(JsonWriter::FloatText(std::numeric_limits<float>::infinity()), "3.4028235e+38");
    EXPECT_EQ(JsonWriter::FloatText(-std::numeric_limits<float>::infinity()), "-3.4028235e+38");
}

TEST(JsonWriterTest, StringsEscapeQuotesBackslashesAndControlCharacters) {
    // Each bad byte gets its own replacement: C0 AF yields two and ED A0 80 yields three. The byte
    // 7F and the valid line separator E2 80 A8 pass through unescaped.
    const std::pair<std::string, std::string> cases[] = {
        {"PLAYER", "\"PLAYER\""},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\brush\\", R"("C:\\brush\\")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\""},
        {"Zo\xC3\xA9 \xF0\x9F\xA6\xB7 \xE2\x80\xA8", "\"Zo\xC3\xA9 \xF0\x9F\xA6\xB7 \xE2\x80\xA8\""},
        // Ill-formed UTF-8 (a lone continuation byte, an overlong '/', a surrogate) becomes U+FFFD.
        {"a\x80"
         "b\xC0\xAF"
         "c\xED\xA0\x80",
         "\"a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\xEF\xBF\xBD"
         "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& [text, expected] : cases) {
        std::string out;
        JsonWriter::AppendString(out, text);
        EXPECT_EQ(out, expected);
    }
}

TEST(JsonWriterTest, MembersAndElementsAreSeparatedByCommasOnly) {
    JsonWriter w;
    w.BeginObject();
    w.Key("a");
    w.Int(-1);
    w.Key("b");
    w.BeginArray();
    w.UInt(18446744073709551615ull);
    w.Bool(true);
    // Empty containers inside the array show that a closed container counts as an element, so a
    // comma follows it but none appears inside it.
    w.BeginObject();
    w.EndObject();
    w.BeginArray();
    w.EndArray();
    w.Null();
    w.EndArray();
    w.Key("c");
    w.String("");
    w.EndObject();
    EXPECT_EQ(w.Take(), R"({"a":-1,"b":[18446744073709551615,true,{},[],null],"c":""})");
    // Take also empties the writer's text.
    EXPECT_TRUE(w.text().empty());
}

} // namespace
