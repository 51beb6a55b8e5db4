// The JSON document type for data whose numbers are 32-bit floats (save text, preference store,
// authored data): objects keep their key order, and decimal numbers are read straight to float, so a
// float printed with its shortest digits reads back to the very same value. Integers stay 64-bit.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

using FloatJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

} // namespace engine
