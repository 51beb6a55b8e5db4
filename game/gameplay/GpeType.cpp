/*
 * Translates element kinds to and from text through one shared table, scanned from the top in
 * either direction.
 */
#include "game/gameplay/GpeType.h"

#include <array>
#include <utility>

namespace game {

namespace {
// A kind without a row here comes out as "Unknown" and cannot be read back from its name.
constexpr std::array<std::pair<GpeType, const char*>, 8> kNames{{
    {GpeType::MonsterHead, "MonsterHead"},
    {GpeType::NormalHead, "NormalHead"},
    {GpeType::WhiteToothpaste, "WhiteToothpaste"},
    {GpeType::GreenToothPaste, "GreenToothPaste"},
    {GpeType::Obstacle, "Obstacle"},
    {GpeType::CollectiblFinisher, "CollectiblFinisher"},
    {GpeType::FinisherTooth, "FinisherTooth"},
    {GpeType::SkinCollectible, "SkinCollectible"},
}};
} // namespace

const char* GpeTypeName(GpeType type) {
    for (const auto& [value, name] : kNames)
        if (value == type)
            return name;
    return "Unknown";
}

std::optional<GpeType> GpeTypeFromName(std::string_view name) {
    // The match is exact, including case: "obstacle" gives no value.
    for (const auto& [value, text] : kNames)
        if (name == text)
            return value;
    return std::nullopt;
}

} // namespace game
