// The binary envelope of one string in the MS-NRBF serialization format, the form the save file takes:
//
//   00 | root id 1 (int32 LE) | header id -1 | major 1 | minor 0     serialization header, 17 bytes
//   06 | object id 1 (int32 LE) | length | UTF-8 bytes               binary object string
//   0B                                                                message end
//
// The length is the UTF-8 byte count, 7 bits per byte, least significant group first, the high bit
// set on every byte but the last (1 to 5 bytes, at most 2^31 - 1).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class NrbfString {
public:
    // The whole envelope around `text` (UTF-8, shorter than 2^31 bytes).
    static std::string Encode(std::string_view text);
    // Takes the string out of `bytes`. False with a message when the header, the record types, the
    // length, the end record or the UTF-8 of the text is wrong, or bytes follow the end record. Never
    // reads outside `bytes`.
    static bool Decode(std::string_view bytes, std::string& text, std::string& error);
};

} // namespace engine
