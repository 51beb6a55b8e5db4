// The authored looks of the content: every human, monster and finisher-row head style and every
// toothbrush skin, by template name.
#pragma once

#include "game/content/BrushStyle.h"
#include "game/content/HeadStyle.h"

#include <vector>

namespace game {

class ContentStyles {
public:
    static const std::vector<HeadStyle>& HumanHeads();
    static const std::vector<HeadStyle>& MonsterHeads();
    static const std::vector<HeadStyle>& FinisherRowHeads();
    static const std::vector<BrushStyle>& ToothBrushes();
    // The style named `name` among all head styles, or null.
    static const HeadStyle* FindHead(const std::string& name);
};

} // namespace game
