#include "engine/platform/NrbfString.h"

#include <gtest/gtest.h>

using engine::NrbfString;

namespace {

const std::string kHeader("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
                          "\x06\x01\x00\x00\x00",
                          22);

TEST(NrbfStringTest, LengthPrefixUsesSevenBitGroupsLeastSignificantFirst) {
    const std::pair<size_t, std::string> cases[] = {
        {0, std::string("\x00", 1)},
        {1, "\x01"},
        {127, "\x7F"},
        {128, "\x80\x01"},
        {300, "\xAC\x02"},
        {16383, "\xFF\x7F"},
        {16384, "\x80\x80\x01"},
        {2097152, "\x80\x80\x80\x01"},
    };
    for (const auto& [length, prefix] : cases) {
        std::string text(length, 'a');
        std::string bytes = NrbfString::Encode(text);
        EXPECT_EQ(bytes, kHeader + prefix + text + "\x0B") << length;

        std::string decoded, error;
        ASSERT_TRUE(NrbfString::Decode(bytes, decoded, error)) << length << ": " << error;
        EXPECT_EQ(decoded, text);
    }
}

TEST(NrbfStringTest, DecodeAcceptsTheLongestLegalPrefixButNeverTrustsIt) {
    std::string decoded, error;
    // 2^31 - 1 bytes announced, none there: refused without reading or allocating them.
    EXPECT_FALSE(NrbfString::Decode(kHeader + "\xFF\xFF\xFF\xFF\x07" + "\x0B", decoded, error));
    EXPECT_EQ(error, "length prefix larger than the data");
    // A fifth byte above 7 would need a 32nd bit, or announce a sixth length byte.
    EXPECT_FALSE(NrbfString::Decode(kHeader + "\xFF\xFF\xFF\xFF\x08" + "\x0B", decoded, error));
    EXPECT_EQ(error, "length prefix overflows 31 bits");
    EXPECT_FALSE(
        NrbfString::Decode(kHeader + std::string("\x80\x80\x80\x80\x80\x00", 6) + "\x0B", decoded, error));
    EXPECT_EQ(error, "length prefix overflows 31 bits");
    // A non-minimal prefix (two bytes for 2) is still a valid encoding.
    EXPECT_TRUE(NrbfString::Decode(kHeader + std::string("\x82\x00", 2) + "ok" + "\x0B", decoded, error));
    EXPECT_EQ(decoded, "ok");
}

} // namespace
