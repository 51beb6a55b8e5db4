#include "game/UI/CurrencyCounter.h"

namespace game {

void CurrencyCounter::SetValue(uint64_t value, bool) {
    m_value = m_shown = value;
}
void CurrencyCounter::Show(float) {}
void CurrencyCounter::Hide(float) {}
void CurrencyCounter::Display(uint64_t value) {
    m_shown = value;
}

} // namespace game
