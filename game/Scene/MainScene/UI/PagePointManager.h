// The shop's page dots: one dot per page in a centred row, the current page's dot larger and bright.
// Dots are made on demand and kept; SetPageCount shows the first n and hides the rest.
#pragma once

#include "engine/core/Behaviour.h"

#include <vector>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace game {

class PagePointManager : public engine::Behaviour {
public:
    static constexpr float kDotSize = 34.0f;
    static constexpr float kCurrentDotSize = 46.0f;
    static constexpr float kSpacing = 30.0f;

    // An empty row centred at `position` of `parent` (anchored at `anchor`).
    static PagePointManager* Create(engine::RectTransform* parent, engine::Vector2 anchor,
                                    engine::Vector2 position);

    void SetPageCount(int count);
    void SetPageIndex(int index);

    int shownCount() const { return m_shownCount; }
    int currentIndex() const { return m_currentIndex; }
    const std::vector<engine::Image*>& dots() const { return m_dots; }

private:
    void Arrange();

    std::vector<engine::Image*> m_dots;
    int m_shownCount = 0;
    int m_currentIndex = 0;
};

} // namespace game
