/*
 * Picks the head node on each call, without caching the fallback.
 */
#include "game/gameplay/ToothBrushModel.h"

namespace game {

engine::Transform* ToothBrushModel::Head() const {
    return m_head ? m_head : &transform();
}

} // namespace game
