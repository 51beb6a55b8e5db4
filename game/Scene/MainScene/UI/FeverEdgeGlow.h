// The run screen's fever cue: a warm glow along the four edges of the screen that comes in when fever
// starts, breathes while it lasts and goes when it ends. It sits at the edges only, so the track and
// the heads stay clear, and it never catches a touch.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"

#include <array>

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine

namespace game {

class FeverEdgeGlow : public engine::Behaviour {
public:
    // Glow width at each edge, canvas units.
    static constexpr float kWidth = 150.0f;
    static constexpr float kShowDuration = 0.3f;

    // Builds the glow over the whole of `screen`, hidden.
    static FeverEdgeGlow* Create(engine::RectTransform& screen);

    void Awake() override;
    // Fever on: fade in and breathe; off: fade out. `instant` skips the fades.
    void Show(bool on, bool instant = false);
    bool shown() const { return m_shown; }
    engine::CanvasGroup& group() const { return *m_group; }
    // The four strips: left, right, top, bottom.
    const std::array<engine::Image*, 4>& strips() const { return m_strips; }

private:
    void OnFeverStatusChange(bool on) { Show(on); }

    engine::CanvasGroup* m_group = nullptr;
    std::array<engine::Image*, 4> m_strips{};
    engine::TweenHandle m_fade;
    std::array<engine::TweenHandle, 4> m_breath;
    bool m_shown = false;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
