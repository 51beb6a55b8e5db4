/*
 * A tween varies m_offset, and LateUpdate adds it to the position found that frame, remembering
 * what it wrote.
 */
#include "game/gameplay/CameraShake.h"

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace game {

void CameraShake::Shake(engine::Camera& camera, float duration, float strength, int vibrato, float randomness,
                        bool fadeOut) {
    CameraShake* shake = camera.GetComponent<CameraShake>();
    if (!shake)
        shake = camera.gameObject().AddComponent<CameraShake>();
    shake->Start(duration, strength, vibrato, randomness, fadeOut);
}

void CameraShake::Start(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    m_tween.Kill();
    // m_applied stays, so the next LateUpdate can still remove the interrupted shake's shift.
    m_offset = engine::Vector3(0.0f);
    m_tween = engine::Tweens::Shake(
        gameObject(), [this] { return m_offset; }, [this](const engine::Vector3& v) { m_offset = v; },
        engine::Vector3(strength), duration, vibrato, randomness, fadeOut);
}

void CameraShake::LateUpdate() {
    engine::Transform& t = transform();
    engine::Vector3 base = t.position();
    // Untouched since our last write: what we see still holds our previous offset.
    if (m_hasWritten && base == m_written)
        base -= m_applied;
    // After a shake ends, m_applied is still nonzero for one pass, which writes the unshifted
    // position back.
    if (m_offset == engine::Vector3(0.0f) && m_applied == engine::Vector3(0.0f))
        return;
    m_applied = m_offset;
    m_written = base + m_applied;
    m_hasWritten = true;
    t.SetPosition(m_written);
}

} // namespace game
