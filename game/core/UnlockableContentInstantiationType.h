// How the shop previews the items of a content type.
#pragma once

#include <cstdint>

namespace game {

enum class UnlockableContentInstantiationType : int32_t {
    ON_CHARACTER = 0, // shown on the character preview
    FREE_ITEM = 1,    // shown as a standalone object in its own preview slot
    FX = 2,           // an effect, replayed in the preview
};

} // namespace game
