/*
 * Looks up a gameplay element's icon name in one fixed table and returns its shape or its tint.
 * Both lookups go through Find, so a shape and its tint come from the same row.
 */
#include "game/Scene/MainScene/UI/GpeIcon.h"

#include "game/UI/UIFactory.h"

#include <string_view>

namespace game {

namespace {

struct Entry {
    std::string_view name;
    engine::Icon icon;
    unsigned color;
};

// Names are compared whole and case-sensitively, so a progression step's gpeIcon must match one
// exactly.
constexpr Entry kEntries[] = {
    {"gpe_whiteToothPaste", engine::Icon::Circle, 0xFFFFFF},
    {"gpe_humanHead", engine::Icon::Star, UIFactory::kOrange},
    {"gpe_greenToothPaste", engine::Icon::Circle, UIFactory::kGreen},
    {"gpe_monsterHead", engine::Icon::Star, UIFactory::kPurple},
    {"gpe_obstacle", engine::Icon::Cross, UIFactory::kRed},
    {"gpe_tongueOut", engine::Icon::ArrowUp, UIFactory::kPink},
    {"gpe_collectibleFinisher", engine::Icon::Coin, UIFactory::kYellow},
    {"gpe_skinCollectible", engine::Icon::Gem, UIFactory::kSky},
};

const Entry* Find(std::string_view gpeIcon) {
    for (const Entry& entry : kEntries)
        if (entry.name == gpeIcon)
            return &entry;
    return nullptr;
}

} // namespace

engine::Icon GpeIcon::IconOf(std::string_view gpeIcon) {
    const Entry* entry = Find(gpeIcon);
    // An unlisted or empty name gets a padlock, tinted sky like gpe_skinCollectible; the shape
    // tells them apart.
    return entry ? entry->icon : engine::Icon::Padlock;
}

engine::Color GpeIcon::TintOf(std::string_view gpeIcon) {
    const Entry* entry = Find(gpeIcon);
    return engine::Color::FromHex(entry ? entry->color : UIFactory::kSky);
}

} // namespace game
