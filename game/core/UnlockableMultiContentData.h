// Saved state of one multi-equip content type: the equipped items and the unlocked items (indices into
// the type's item array, in insertion order, no duplicates).
#pragma once

#include <cstdint>
#include <vector>

namespace game {

struct UnlockableMultiContentData {
    std::vector<int32_t> currentlyEquippedMultiContentIDList{0, 1};
    std::vector<int32_t> unlockedMultiContentList{0, 1};

    friend bool operator==(const UnlockableMultiContentData&, const UnlockableMultiContentData&) = default;
};

} // namespace game
