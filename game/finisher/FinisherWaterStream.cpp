/*
 * Each LateUpdate decides whether the jet shows, then places, turns and stretches it between the
 * nozzle's tip and the aim point.
 */
#include "game/finisher/FinisherWaterStream.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/finisher/Finisher.h"

#include <cmath>

namespace game {

namespace {

constexpr float kFlickerSpeed = 37.0f;
constexpr float kFlicker = 0.12f;

} // namespace

void FinisherWaterStream::Start() {
    // Hidden until the first frame that needs it.
    if (m_jet)
        m_jet->gameObject().SetActive(false);
    m_shown = false;
}

void FinisherWaterStream::LateUpdate() {
    if (!m_jet)
        return;
    // Also guards the pointers dereferenced below. The jet is toggled only on a change, so m_shown
    // must match its active state.
    const bool shown = m_finisher && m_nozzle && m_tip && m_finisher->m_delimitationTopLeft &&
                       m_nozzle->gameObject().activeInHierarchy();
    if (shown != m_shown) {
        m_shown = shown;
        m_jet->gameObject().SetActive(shown);
    }
    if (!shown)
        return;
    // The aim point: height and track coordinate on the teeth's front plane.
    const engine::Vector2 aim = m_finisher->currentPos();
    // Aim (2, 1.5) with the corner at x = 4 gives (4, 1.5, 2).
    const engine::Vector3 to(m_finisher->m_delimitationTopLeft->position().x, aim.y, aim.x);
    const engine::Vector3 from = m_tip->position();
    const engine::Vector3 along = to - from;
    const float length = glm::length(along);
    // Too short to give a direction; the jet keeps its last pose.
    if (length < 1e-3f)
        return;
    const float flicker = 1.0f + kFlicker * std::sin(engine::Time::GameTime() * kFlickerSpeed);
    m_jet->SetPosition((from + to) * 0.5f);
    const engine::Vector3 direction = along / length;
    // Near vertical, the y axis is almost parallel to the direction and cannot fix the roll.
    const engine::Vector3 up =
        std::fabs(direction.y) > 0.99f ? engine::Vector3(1, 0, 0) : engine::Vector3(0, 1, 0);
    m_jet->SetRotation(engine::math::LookRotation(direction, up));
    // Length is a local scale, so a scaled parent would make the jet miss its target.
    m_jet->SetLocalScale({m_width * flicker, m_width * flicker, length});
}

} // namespace game
