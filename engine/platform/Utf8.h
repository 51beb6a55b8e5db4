// UTF-8 checks shared by the text formats the engine reads and writes (save envelopes, JSON text).
// Valid means well-formed per Unicode: shortest encodings only, no surrogates, nothing above U+10FFFF.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

class Utf8 {
public:
    // Length of the well-formed sequence that starts at `offset`, or 0 when the bytes there are not one.
    static size_t SequenceLength(std::string_view text, size_t offset);
    static bool IsValid(std::string_view text);
};

} // namespace engine
