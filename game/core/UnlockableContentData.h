// Saved state of one single-equip content type: the equipped item and the unlocked items (indices
// into the type's item array, in unlock order, no duplicates).
#pragma once

#include <cstdint>
#include <vector>

namespace game {

struct UnlockableContentData {
    int32_t currentUnlockableContentID = 0;
    std::vector<int32_t> unlockedContentList{0};

    friend bool operator==(const UnlockableContentData&, const UnlockableContentData&) = default;
};

} // namespace game
