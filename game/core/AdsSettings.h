// Advert section of the configuration. The game shows rewarded videos only and reads nothing here; the
// section exists so config.json keeps the shape of the configuration asset.
#pragma once

namespace game {

struct AdsSettings {};

} // namespace game
