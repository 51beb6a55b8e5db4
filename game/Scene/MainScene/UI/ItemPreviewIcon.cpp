/*
 * Derives an item's shape from its type, its tint from a hash of its icon name, and its label from
 * both. Each method works from the item alone and accepts null, giving a chest, plain white and an
 * empty name.
 */
#include "game/Scene/MainScene/UI/ItemPreviewIcon.h"

#include "game/UI/UIFactory.h"
#include "game/core/UnlockableContent.h"

#include <array>
#include <cctype>
#include <functional>

namespace game {

engine::Icon ItemPreviewIcon::IconOf(const UnlockableContent* content) {
    if (!content)
        return engine::Icon::Chest;
    switch (content->unlockableContentType) {
    case UnlockableContentType::ToothBrush:
        return engine::Icon::Star;
    case UnlockableContentType::Cannon:
        return engine::Icon::Trophy;
    default:
        return engine::Icon::Gem;
    }
}

engine::Color ItemPreviewIcon::TintOf(const UnlockableContent* content) {
    if (!content)
        return {1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr std::array<unsigned, 7> kPalette = {
        UIFactory::kPink,   UIFactory::kYellow, UIFactory::kGreen, UIFactory::kOrange,
        UIFactory::kPurple, UIFactory::kSky,    UIFactory::kRed};
    // The same name keeps its colour during a run, but two names can land on the same one of the
    // seven.
    const size_t pick = std::hash<std::string>{}(content->icon) % kPalette.size();
    // Lightened towards white so the icon's own shading stays visible.
    const engine::Color base = engine::Color::FromHex(kPalette[pick]);
    // Maps each channel from 0..1 to 0.35..1: 0 becomes 0.35 and 1 stays 1.
    return engine::Color(0.35f + 0.65f * base.r, 0.35f + 0.65f * base.g, 0.35f + 0.65f * base.b, 1.0f);
}

std::string ItemPreviewIcon::NameOf(const UnlockableContent* content) {
    if (!content)
        return {};
    std::string word = content->icon;
    // True only for a prefix, so "icon_" further inside the name is kept.
    if (word.rfind("icon_", 0) == 0)
        word.erase(0, 5);
    for (char& c : word)
        c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const char* kind = "MONSTER";
    if (content->unlockableContentType == UnlockableContentType::ToothBrush)
        kind = "BRUSH";
    else if (content->unlockableContentType == UnlockableContentType::Cannon)
        kind = "CANNON";
    // "icon_gold_star" on a brush gives "GOLD STAR BRUSH"; a bare "icon_" gives just "BRUSH".
    return word.empty() ? kind : word + " " + kind;
}

} // namespace game
