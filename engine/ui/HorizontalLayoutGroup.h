// Children in a row, left to right. See LinearLayoutGroup.
#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

} // namespace engine
