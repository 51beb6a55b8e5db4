// What one shop tab lists, sorted once from its type's catalog entry: the grid's items (Shop items,
// then Mission items, then Tournament items, each in catalog order), the video row's items (RV), and
// the items of the two reserved claim types, which are never shown but still widen the page count.
// Values above the reserved ones are skipped.
#pragma once

#include <vector>

namespace game {

struct UnlockableContent;
struct UnlockableContentInfo;

class ShopTabContent {
public:
    // Two video items share a page's video row.
    static constexpr int kVideoItemsPerPage = 2;

    static ShopTabContent Build(const UnlockableContentInfo& info, int btnCountPerPage);

    std::vector<const UnlockableContent*> m_classic_Assets;
    std::vector<const UnlockableContent*> m_RV_Assets;
    std::vector<const UnlockableContent*> m_reserved_Assets;
    // The most pages any of the three lists needs (at least 1 for an empty tab).
    int pageCount = 1;

    // Position of `content` in the grid list (the last match), or -1.
    int ClassicPosition(const UnlockableContent* content) const;
};

} // namespace game
