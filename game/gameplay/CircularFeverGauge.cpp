#include "game/gameplay/CircularFeverGauge.h"

namespace game {

void CircularFeverGauge::Awake() {}
void CircularFeverGauge::OnDestroy() {}
void CircularFeverGauge::Update() {}
void CircularFeverGauge::UpdateGaugeFill(float, bool, bool) {}
void CircularFeverGauge::CancelGaugeFX() {}
void CircularFeverGauge::ResetAll() {}
void CircularFeverGauge::StartFever() {}
float CircularFeverGauge::fillAmount() const {
    return m_fillValue;
}
void CircularFeverGauge::SetFill(float fill) {
    m_fillValue = fill;
}
void CircularFeverGauge::Recolor() {}
void CircularFeverGauge::ShowFeverOverlays(bool, bool, bool) {}
void CircularFeverGauge::StopEffects() {}
void CircularFeverGauge::OnFeverDrainEnd() {}

} // namespace game
