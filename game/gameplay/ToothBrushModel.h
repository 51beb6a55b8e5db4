// The swappable visual of the equipped toothbrush item: the template's root carries it and names the
// node of the brush head, onto which the toothbrush hangs its own head parts.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class ToothBrushModel : public engine::Component {
public:
    // --- authored ---
    engine::Transform* m_head = nullptr;

    // The head node; the model's own transform when none was authored.
    engine::Transform* Head() const;
};

} // namespace game
