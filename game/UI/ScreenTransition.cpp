/*
 * Shows and hides a bound screen with up to three tweens, for alpha, position and scale, measured
 * from a stored resting position. Bind comes first, as it finds the group and records that
 * position; SetMotion picks distances and timings. PlayIn, PlayOut and Cut each kill the running
 * tweens before anything else, so a new call can interrupt an old one. A finished PlayOut puts the
 * look back to rest, then calls onOut.
 */
#include "game/UI/ScreenTransition.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

using engine::Ease;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

ScreenTransition::Motion ScreenTransition::PanelMotion() {
    return {};
}

ScreenTransition::Motion ScreenTransition::SheetMotion() {
    Motion m;
    m.inOffset = {0.0f, -260.0f};
    m.inDuration = 0.32f;
    m.inEase = Ease::OutBack;
    m.outOffset = {0.0f, -180.0f};
    m.outDuration = 0.18f;
    return m;
}

ScreenTransition::Motion ScreenTransition::PopupMotion() {
    Motion m;
    m.inOffset = {0.0f, 0.0f};
    m.inScale = 0.7f;
    m.inDuration = 0.3f;
    m.inEase = Ease::OutBack;
    m.outOffset = {0.0f, 0.0f};
    m.outScale = 0.85f;
    m.outDuration = 0.15f;
    return m;
}

// Positive y starts above the resting place, so overlays drop in from the top and leave upwards.
ScreenTransition::Motion ScreenTransition::OverlayMotion() {
    Motion m;
    m.inOffset = {0.0f, 120.0f};
    m.inDuration = 0.25f;
    m.outOffset = {0.0f, 120.0f};
    m.outDuration = 0.2f;
    return m;
}

void ScreenTransition::Bind(engine::GameObject& screen, engine::RectTransform* content) {
    m_screen = &screen;
    m_group = screen.GetComponent<engine::CanvasGroup>();
    if (!m_group)
        m_group = screen.AddComponent<engine::CanvasGroup>();
    SetContent(content ? content : &engine::RectTransform::Of(screen));
}

// The current position becomes the rest that offsets are added to, so call this while the content
// is still, not in the middle of a slide.
void ScreenTransition::SetContent(engine::RectTransform* content) {
    m_content = content;
    if (m_content)
        m_restPosition = m_content->anchoredPosition();
}

bool ScreenTransition::isPlaying() const {
    return m_fade.IsActive() || m_move.IsActive() || m_scale.IsActive();
}

void ScreenTransition::Kill() {
    m_fade.Kill();
    m_move.Kill();
    m_scale.Kill();
}

void ScreenTransition::SetLook(Vector2 offset, float scale, float alpha) {
    if (m_group)
        m_group->SetAlpha(alpha);
    if (m_content) {
        m_content->SetAnchoredPosition(m_restPosition + offset);
        m_content->transform().SetLocalScale(Vector3(scale, scale, 1.0f));
    }
}

void ScreenTransition::PlayIn() {
    Kill();
    m_playingOut = false;
    // A way out that was cut short never reached Rest, so touches are turned back on here.
    if (m_group) {
        m_group->SetBlocksRaycasts(true);
        m_group->SetInteractable(true);
    }
    SetLook(m_motion.inOffset, m_motion.inScale, 0.0f);
    const float d = m_motion.inDuration;
    // The fade takes 0.8 of the slide's time: with the default 0.3 s the screen is opaque after
    // 0.24 s, while it still moves.
    if (m_group)
        m_fade = engine::UiTweens::Fade(*m_group, 1.0f, d * 0.8f).SetEase(Ease::OutQuad).SetUpdate(true);
    if (m_content) {
        m_move = engine::UiTweens::AnchorPos(*m_content, m_restPosition, d)
                     .SetEase(m_motion.inEase)
                     .SetUpdate(true);
        if (m_motion.inScale != 1.0f)
            m_scale = Tweens::Scale(m_content->transform(), 1.0f, d).SetEase(m_motion.inEase).SetUpdate(true);
    }
}

// Starts from the present look, not a fixed one, so hiding a half-shown screen does not jump.
void ScreenTransition::PlayOut(std::function<void()> onOut) {
    Kill();
    m_playingOut = true;
    if (m_group) {
        m_group->SetBlocksRaycasts(false);
        m_group->SetInteractable(false);
    }
    const float d = m_motion.outDuration;
    if (m_content) {
        m_move = engine::UiTweens::AnchorPos(*m_content, m_restPosition + m_motion.outOffset, d)
                     .SetEase(m_motion.outEase)
                     .SetUpdate(true);
        if (m_motion.outScale != 1.0f)
            m_scale = Tweens::Scale(m_content->transform(), m_motion.outScale, d)
                          .SetEase(m_motion.outEase)
                          .SetUpdate(true);
    }
    auto finish = [this, onOut = std::move(onOut)] {
        // Called by the ending fade: stop the others, not the fade itself.
        m_move.Kill();
        m_scale.Kill();
        // Rest comes before onOut, so the screen is already restored for its next show when its
        // owner deactivates it.
        Rest();
        if (onOut)
            onOut();
    };
    // Either branch keeps its handle in m_fade, so a later Kill also drops finish and with it
    // onOut.
    if (m_group)
        m_fade = engine::UiTweens::Fade(*m_group, 0.0f, d)
                     .SetEase(m_motion.outEase)
                     .SetUpdate(true)
                     .OnComplete(finish);
    else
        m_fade = Tweens::DelayedCall(d, finish, true).SetTarget(*m_screen);
}

void ScreenTransition::Cut() {
    Kill();
    Rest();
}

void ScreenTransition::Rest() {
    m_playingOut = false;
    SetLook({0.0f, 0.0f}, 1.0f, 1.0f);
    if (m_group) {
        m_group->SetBlocksRaycasts(true);
        m_group->SetInteractable(true);
    }
}

} // namespace game
