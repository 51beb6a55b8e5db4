/*
 * Keeps a row of dots in step with a page count and a current page. Both setters store their
 * number and then call Arrange, which places and restyles the shown dots from scratch, so they can
 * be called in either order. Dots are pooled in m_dots, where a dot's position in the vector is
 * its page number.
 */
#include "game/Scene/MainScene/UI/PagePointManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/UIFactory.h"

#include <string>

namespace game {

PagePointManager* PagePointManager::Create(engine::RectTransform* parent, engine::Vector2 anchor,
                                           engine::Vector2 position) {
    engine::RectTransform* row = UIFactory::Rect("PagePoints", parent, anchor, position, {600.0f, 60.0f});
    return row->gameObject().AddComponent<PagePointManager>();
}

// Going from 5 pages to 3 hides two dots, and going back to 5 makes no new ones. A negative count
// shows none.
void PagePointManager::SetPageCount(int count) {
    auto* row = gameObject().GetComponent<engine::RectTransform>();
    while (static_cast<int>(m_dots.size()) < count) {
        engine::Image* dot = UIFactory::Image("Dot" + std::to_string(m_dots.size()), row, {0.5f, 0.5f},
                                              {0.0f, 0.0f}, {kDotSize, kDotSize}, UIFactory::Ink(0.35f));
        dot->SetCornerRadius(kCurrentDotSize);
        dot->SetRaycastTarget(false);
        m_dots.push_back(dot);
    }
    m_shownCount = count < 0 ? 0 : count;
    for (size_t i = 0; i < m_dots.size(); ++i)
        m_dots[i]->gameObject().SetActive(static_cast<int>(i) < m_shownCount);
    Arrange();
}

void PagePointManager::SetPageIndex(int index) {
    // Stored unchecked: an index outside the shown range highlights no dot.
    m_currentIndex = index;
    Arrange();
}

void PagePointManager::Arrange() {
    // The step uses the larger size, 46 + 30 = 76, so neighbours stay put when the current dot
    // grows. Three dots start at -76 and stand at -76, 0 and 76.
    const float step = kCurrentDotSize + kSpacing;
    const float start = -0.5f * step * static_cast<float>(m_shownCount - 1);
    for (int i = 0; i < m_shownCount; ++i) {
        engine::Image* dot = m_dots[static_cast<size_t>(i)];
        const bool current = i == m_currentIndex;
        const float size = current ? kCurrentDotSize : kDotSize;
        dot->rectTransform().SetSizeDelta({size, size});
        dot->rectTransform().SetAnchoredPosition({start + step * static_cast<float>(i), 0.0f});
        dot->SetColor(current ? engine::Color::FromHex(UIFactory::kYellow) : UIFactory::Ink(0.35f));
        dot->SetOutlineWidth(current ? 5.0f : 0.0f);
        dot->SetOutlineColor(UIFactory::Ink());
    }
}

} // namespace game
