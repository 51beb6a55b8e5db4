#include "game/content/TongueAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Back-out ease: passes 1 and settles back, so the tongue springs out.
float BackOut(float t) {
    const float c = 1.9f;
    const float u = t - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

} // namespace

void TongueAnimation::Update() {
    if (!m_animator || !m_tongue)
        return;
    const float dt = engine::Time::DeltaTime() * m_animator->speed;
    if (m_animator->ConsumeTrigger("TongueOut"))
        m_pop = 0.0f;
    m_pop = std::min(1.0f, m_pop + dt / kPopDuration);
    const float speed = m_animator->GetFloat("TongueSpeed", 1.0f);
    m_wagPhase += dt * kWagRate * speed * 6.2831853f;
    const float curlTarget = speed > 1.5f ? 1.0f : 0.0f;
    m_curl += (curlTarget - m_curl) * std::min(1.0f, dt * 8.0f);
    // A tongue kept in the mouth (its object inactive) is neither drawn nor touched: only the motion's
    // state moves on, and the pose follows it from the first frame the tongue is out.
    if (!m_tongue->gameObject().activeInHierarchy())
        return;

    const float out = BackOut(m_pop);
    m_tongue->SetLocalScale(
        {std::max(0.05f, out), std::max(0.05f, out), std::max(0.05f, out * (1.0f - 0.45f * m_curl))});
    m_tongue->SetLocalEulerAngles({50.0f * m_curl, std::sin(m_wagPhase) * kWagAngle, 0.0f});
}

} // namespace game
