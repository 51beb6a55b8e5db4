// The sky of an environment: a three-colour vertical gradient (top, horizon, bottom).
#pragma once

#include "engine/core/Math.h"

#include <array>

namespace game {

struct SkyboxMaterial {
    std::array<engine::Color, 3> skyColors;
};

} // namespace game
