// A counting number with an icon: a value change counts up (or down) to the new value over a short
// time and punches the label. Show / Hide slide and fade the counter through a MoveFadeElement on its
// object when there is one.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class CurrencyCounter : public engine::Behaviour {
public:
    // Authored.
    engine::Text* m_text = nullptr;
    engine::Image* m_icon = nullptr;
    // Text before the number.
    std::string m_prefix;
    // Seconds of one count.
    float m_countDuration = 0.4f;

    // Counts to `value` (animated) or sets it at once.
    void SetValue(uint64_t value, bool instant = false);
    // The value counted to.
    uint64_t value() const { return m_value; }
    // The value on screen now.
    uint64_t shownValue() const { return m_shown; }

    // Slides and fades in or out (duration 0: at once).
    void Show(float duration = 0.3f);
    void Hide(float duration = 0.3f);

private:
    void Display(uint64_t value);

    uint64_t m_value = 0;
    uint64_t m_shown = 0;
    float m_countProgress = 0.0f;
    engine::TweenHandle m_countTween;
    engine::TweenHandle m_punchTween;
};

} // namespace game
