// An authored material: the shader it uses, its main colour and any further named properties the
// shader reads. JSON form:
//     {"shader": "toon", "color": "#F5F0E6", "texture": "", "floats": {"rim": 0.4}, "colors": {"shade":
//     "#C8B89A"}}
// Only "color" is required.
#pragma once

#include "engine/core/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

struct MaterialData {
    std::string shader = "toon";
    engine::Color color;
    std::string texture;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, engine::Color>> colors;
};

} // namespace game
