// The save file's envelope, as the game writes it: one string record of the binary serialization
// format holding the save record's JSON. SaveText reads the text out (adding a test failure, and
// returning "", when a byte is not where the format puts it); SaveBytes wraps a text the same way.
#pragma once

#include <gtest/gtest.h>
#include <string>

namespace save_file {

inline const std::string& Header() {
    static const std::string kHeader("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00",
                                     17);
    return kHeader;
}

inline std::string SaveText(const std::string& bytes) {
    const std::string& kHeader = Header();
    if (bytes.size() < 24 || bytes.compare(0, kHeader.size(), kHeader) != 0) {
        ADD_FAILURE() << "the save does not start with the serialization header";
        return "";
    }
    size_t at = kHeader.size();
    EXPECT_EQ(bytes.substr(at, 5), std::string("\x06\x01\x00\x00\x00", 5))
        << "a string record with object id 1";
    at += 5;
    size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes.at(at++));
        length |= static_cast<size_t>(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            break;
    }
    EXPECT_EQ(at + length + 1, bytes.size()) << "length prefix, text, and the end record, nothing more";
    EXPECT_EQ(bytes.back(), '\x0b') << "the message-end record";
    return bytes.substr(at, length);
}

inline std::string SaveBytes(const std::string& text) {
    std::string bytes = Header() + std::string("\x06\x01\x00\x00\x00", 5);
    size_t length = text.size();
    do {
        unsigned char byte = static_cast<unsigned char>(length & 0x7f);
        length >>= 7;
        if (length)
            byte |= 0x80;
        bytes.push_back(static_cast<char>(byte));
    } while (length);
    return bytes + text + '\x0b';
}

} // namespace save_file
