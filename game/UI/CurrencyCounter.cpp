#include "game/UI/CurrencyCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/MoveFadeElement.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace game {

void CurrencyCounter::SetValue(uint64_t value, bool instant) {
    m_countTween.Kill();
    const uint64_t from = m_shown;
    m_value = value;
    if (instant || from == value) {
        Display(value);
        return;
    }
    m_countProgress = 0.0f;
    m_countTween = engine::Tweens::To(
                       *this, [this] { return m_countProgress; },
                       [this, from](float p) {
                           m_countProgress = p;
                           const double span = static_cast<double>(m_value) - static_cast<double>(from);
                           Display(static_cast<uint64_t>(
                               std::llround(static_cast<double>(from) + span * static_cast<double>(p))));
                       },
                       1.0f, m_countDuration)
                       .SetEase(engine::Ease::OutQuad);
    if (m_text) {
        m_punchTween.Kill(true);
        m_punchTween = engine::Tweens::PunchScale(m_text->transform(), engine::Vector3(0.15f), 0.3f, 5, 0.5f);
    }
}

void CurrencyCounter::Display(uint64_t value) {
    m_shown = value;
    if (m_text)
        m_text->SetText(m_prefix + std::to_string(value));
}

void CurrencyCounter::Show(float duration) {
    if (auto* move = gameObject().GetComponent<engine::MoveFadeElement>())
        move->Show(duration);
}

void CurrencyCounter::Hide(float duration) {
    if (auto* move = gameObject().GetComponent<engine::MoveFadeElement>())
        move->Hide(duration);
}

} // namespace game
