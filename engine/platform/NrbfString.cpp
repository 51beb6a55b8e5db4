/*
 * Wraps a string in a fixed binary envelope and takes it out again. Encode appends the header, the
 * string record, a variable-length byte count, the text and an end byte. Decode walks the same
 * layout from front to back and returns at the first mismatch with a message in error. Both share
 * the constants below, so changing one changes what is written and what is accepted together.
 */
#include "engine/platform/NrbfString.h"

#include "engine/platform/Utf8.h"

#include <cassert>
#include <cstdint>

namespace engine {

namespace {

constexpr unsigned char kSerializationHeader = 0x00;
constexpr unsigned char kBinaryObjectString = 0x06;
constexpr unsigned char kMessageEnd = 0x0B;
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;
constexpr int32_t kObjectId = 1;
constexpr size_t kHeaderSize = 17;
constexpr size_t kMaxLengthBytes = 5;

// Shifts on an unsigned copy give little-endian output on any host: -1 becomes four FF bytes, 1
// becomes 01 00 00 00.
void AppendInt32(std::string& out, int32_t value) {
    auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Does no bounds check of its own. Decode's size test comes first and covers the fixed offsets,
// the last of which ends at byte 21.
int32_t ReadInt32(std::string_view bytes, size_t offset) {
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return static_cast<int32_t>(bits);
}

} // namespace

std::string NrbfString::Encode(std::string_view text) {
    assert(text.size() <= 0x7FFFFFFFu && "NrbfString: text too long for a length prefix");
    std::string out;
    out.reserve(kHeaderSize + 5 + kMaxLengthBytes + text.size() + 1);
    out += static_cast<char>(kSerializationHeader);
    AppendInt32(out, kRootId);
    AppendInt32(out, kHeaderId);
    AppendInt32(out, kMajorVersion);
    AppendInt32(out, kMinorVersion);
    out += static_cast<char>(kBinaryObjectString);
    AppendInt32(out, kObjectId);
    auto length = static_cast<uint32_t>(text.size());
    // The loop body runs at least once, so an empty text still gets a length byte of 0. A length
    // of 300 becomes AC 02: the low seven bits 2C with the high bit set, then 300 >> 7 = 2.
    do {
        auto group = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        if (length != 0)
            group |= 0x80;
        out += static_cast<char>(group);
    } while (length != 0);
    out.append(text);
    out += static_cast<char>(kMessageEnd);
    return out;
}

bool NrbfString::Decode(std::string_view bytes, std::string& text, std::string& error) {
    // Header record, string record up to its length prefix, at least one length byte, the end record.
    if (bytes.size() < kHeaderSize + 5 + 1 + 1) {
        error = "too short for a string envelope";
        return false;
    }
    if (static_cast<unsigned char>(bytes[0]) != kSerializationHeader) {
        error = "no serialization header record";
        return false;
    }
    if (ReadInt32(bytes, 1) != kRootId || ReadInt32(bytes, 5) != kHeaderId) {
        error = "unexpected root or header id";
        return false;
    }
    if (ReadInt32(bytes, 9) != kMajorVersion || ReadInt32(bytes, 13) != kMinorVersion) {
        error = "unsupported format version";
        return false;
    }
    if (static_cast<unsigned char>(bytes[kHeaderSize]) != kBinaryObjectString) {
        error = "no binary object string record";
        return false;
    }
    if (ReadInt32(bytes, kHeaderSize + 1) != kObjectId) {
        error = "unexpected object id";
        return false;
    }

    size_t offset = kHeaderSize + 5;
    uint32_t length = 0;
    // A fifth byte above 7 would need a 32nd bit, or announce a sixth byte; either way not a length.
    for (size_t i = 0;; ++i) {
        // Tested before each read, since a run of bytes with the high bit set can reach the end of
        // the data.
        if (offset >= bytes.size()) {
            error = "truncated length prefix";
            return false;
        }
        auto group = static_cast<unsigned char>(bytes[offset++]);
        if (i == kMaxLengthBytes - 1 && group > 0x07) {
            error = "length prefix overflows 31 bits";
            return false;
        }
        length |= static_cast<uint32_t>(group & 0x7F) << (7 * i);
        if ((group & 0x80) == 0)
            break;
    }

    const size_t remaining = bytes.size() - offset;
    // One byte is kept back for the end record. The test for zero must come first, because
    // remaining - 1 would wrap around to a huge value.
    if (remaining == 0 || static_cast<uint64_t>(length) > remaining - 1) {
        error = "length prefix larger than the data";
        return false;
    }
    if (static_cast<uint64_t>(length) != remaining - 1) {
        error = "data after the end of the string";
        return false;
    }
    // The two length checks have fixed offset + length at the last byte, so this index is in
    // range.
    if (static_cast<unsigned char>(bytes[offset + length]) != kMessageEnd) {
        error = "no message end record";
        return false;
    }
    std::string_view payload = bytes.substr(offset, length);
    if (!Utf8::IsValid(payload)) {
        error = "text is not valid UTF-8";
        return false;
    }
    // Assigned only after all checks, so a failed Decode leaves the caller's text as it was.
    text.assign(payload);
    return true;
}

} // namespace engine
