/*
 * Sorts one catalog entry into the lists a shop tab shows and works out its page count. One pass
 * files each item by claim type; mission and tournament items wait in local lists until the pass
 * ends, which gives the grid its order. The lists hold pointers into the entry's own array, so
 * that array must outlive the tab and stay unmoved.
 */
#include "game/Scene/MainScene/UI/ShopTabContent.h"

#include "game/core/UnlockableContentInfo.h"

#include <algorithm>

namespace game {

namespace {

// Rounds up: 5 items at 2 per page give (5 + 2 - 1) / 2 = 3 pages, and 0 items give 0. A page size
// below 1 counts as 1, which keeps the divisor above zero.
int PagesFor(size_t count, int perPage) {
    const size_t per = static_cast<size_t>(std::max(perPage, 1));
    return static_cast<int>((count + per - 1) / per);
}

} // namespace

ShopTabContent ShopTabContent::Build(const UnlockableContentInfo& info, int btnCountPerPage) {
    ShopTabContent tab;
    std::vector<const UnlockableContent*> tournament;
    std::vector<const UnlockableContent*> mission;
    for (const UnlockableContent& item : info.unlockableContentArray) {
        switch (static_cast<int>(item.claimType)) {
        case static_cast<int>(ClaimType::Shop):
            tab.m_classic_Assets.push_back(&item);
            break;
        case static_cast<int>(ClaimType::RV):
            tab.m_RV_Assets.push_back(&item);
            break;
        case static_cast<int>(ClaimType::Tournament):
            tournament.push_back(&item);
            break;
        case static_cast<int>(ClaimType::Mission):
            mission.push_back(&item);
            break;
        case 4:
        case 5:
            tab.m_reserved_Assets.push_back(&item);
            break;
        default:
            break;
        }
    }
    tab.m_classic_Assets.insert(tab.m_classic_Assets.end(), mission.begin(), mission.end());
    tab.m_classic_Assets.insert(tab.m_classic_Assets.end(), tournament.begin(), tournament.end());
    tab.pageCount = std::max({PagesFor(tab.m_reserved_Assets.size(), kVideoItemsPerPage),
                              PagesFor(tab.m_RV_Assets.size(), kVideoItemsPerPage),
                              PagesFor(tab.m_classic_Assets.size(), btnCountPerPage), 1});
    return tab;
}

int ShopTabContent::ClassicPosition(const UnlockableContent* content) const {
    // The test comes before the decrement, so the body never sees a wrapped unsigned index.
    for (size_t i = m_classic_Assets.size(); i-- > 0;)
        if (m_classic_Assets[i] == content)
            return static_cast<int>(i);
    return -1;
}

} // namespace game
