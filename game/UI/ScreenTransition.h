// How a screen (panel, popup, overlay) comes and goes: it slides and fades in when shown, and fades out
// when hidden. The screen's state changes at once; only the look takes time. While it plays out the
// screen catches no touches, and at the end `onOut` runs (the screen deactivates its object there).
//
// The fade drives the CanvasGroup on the screen's root; the slide and the scale drive `content` (the
// root itself unless a screen names its inner box). Durations in seconds of real time, so a paused game
// (time scale 0) still shows its screens; offsets in canvas units.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

class ScreenTransition {
public:
    struct Motion {
        // Where the content starts when shown (offset from its resting place) and its starting scale.
        engine::Vector2 inOffset{0.0f, -90.0f};
        float inScale = 1.0f;
        float inDuration = 0.3f;
        engine::Ease inEase = engine::Ease::OutCubic;
        // Where it goes when hidden.
        engine::Vector2 outOffset{0.0f, -40.0f};
        float outScale = 1.0f;
        float outDuration = 0.15f;
        engine::Ease outEase = engine::Ease::InQuad;

        // For a screen that plays its own way in and out: no movement, a way out that lasts
        // `outSeconds` so the object deactivates when the screen's own motion has ended.
        static Motion Still(float outSeconds) {
            Motion motion;
            motion.inOffset = {0.0f, 0.0f};
            motion.inDuration = 0.05f;
            motion.outOffset = {0.0f, 0.0f};
            motion.outDuration = outSeconds;
            return motion;
        }
    };

    static Motion PanelMotion();
    // Side panels opened over another (shop, missions) come up from below.
    static Motion SheetMotion();
    // Popups pop: a box that grows from 0.7 with a little overshoot.
    static Motion PopupMotion();
    static Motion OverlayMotion();

    // Binds the screen's root object (a CanvasGroup is added when it has none) and its moving part.
    void Bind(engine::GameObject& screen, engine::RectTransform* content);
    void SetMotion(const Motion& motion) { m_motion = motion; }
    const Motion& motion() const { return m_motion; }
    void SetContent(engine::RectTransform* content);
    engine::CanvasGroup* group() const { return m_group; }

    void PlayIn();
    void PlayOut(std::function<void()> onOut);
    // Stops whatever plays and leaves the screen at rest, fully shown (an out that was playing does not
    // call its onOut).
    void Cut();
    bool isPlayingOut() const { return m_playingOut; }
    bool isPlaying() const;

private:
    void Kill();
    void Rest();
    void SetLook(engine::Vector2 offset, float scale, float alpha);

    Motion m_motion;
    engine::GameObject* m_screen = nullptr;
    engine::CanvasGroup* m_group = nullptr;
    engine::RectTransform* m_content = nullptr;
    engine::Vector2 m_restPosition{0.0f};
    bool m_playingOut = false;
    engine::TweenHandle m_fade;
    engine::TweenHandle m_move;
    engine::TweenHandle m_scale;
};

} // namespace game
