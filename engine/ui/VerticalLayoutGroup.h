// Children in a column, top to bottom. See LinearLayoutGroup.
#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

} // namespace engine
