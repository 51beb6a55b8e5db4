// One gameplay-element unlock step: the element's name and its picture.
#pragma once

#include <string>

namespace game {

struct ProgressionStep {
    std::string gpeName;
    std::string gpeIcon;
};

} // namespace game
