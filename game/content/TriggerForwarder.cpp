/*
 * Relays trigger entries to the target; null or itself is skipped, since forwarding to itself
 * would recurse.
 */
#include "game/content/TriggerForwarder.h"

namespace game {

void TriggerForwarder::OnTriggerEnter(engine::Collider& other) {
    if (m_target && m_target != this)
        m_target->OnTriggerEnter(other);
}

} // namespace game
