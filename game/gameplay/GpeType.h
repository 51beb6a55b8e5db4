// Kinds of the elements that stand on the track. The numbers are stored in level files.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class GpeType : int32_t {
    MonsterHead = 0,        // happy when brushed with green toothpaste
    NormalHead = 1,         // happy when brushed with white toothpaste
    WhiteToothpaste = 2,    // white toothpaste pickup
    GreenToothPaste = 3,    // green toothpaste pickup
    Obstacle = 4,           // a frame with up to three bars
    CollectiblFinisher = 5, // a collectible that counts for the finisher
    FinisherTooth = 6,      // a tooth of the finisher; levels place nothing for it
    SkinCollectible = 7,    // a floating bubble that wins a toothbrush item
};

const char* GpeTypeName(GpeType type);
// The kind named `name` (the enumerator's name), if any.
std::optional<GpeType> GpeTypeFromName(std::string_view name);

inline bool IsHead(GpeType type) {
    return type == GpeType::MonsterHead || type == GpeType::NormalHead;
}
inline bool IsToothPaste(GpeType type) {
    return type == GpeType::WhiteToothpaste || type == GpeType::GreenToothPaste;
}

} // namespace game
