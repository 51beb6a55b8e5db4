// Content types of the collection. The numbers are stored in the catalog and the save file, and a type
// value is also the position of its entry in the catalog's content type list.
#pragma once

#include <cstdint>

namespace game {

enum class UnlockableContentType : int32_t {
    ToothBrush = 0,
    Cannon = 1,
    ZombieHead = 2,
};

} // namespace game
