#include "game/gameplay/ToothBrush.h"

namespace game {

void ToothBrush::AddToothPaste(bool, float) {}
void ToothBrush::StartTrailToothPastCorout(bool) {}
void ToothBrush::ConfigureToothBrushToFinisher(engine::Vector3) {}
bool ToothBrush::HasEnoughToothPaste() const {
    return m_isInFeverMode || m_toothPasteAmount > 0.0f;
}
bool ToothBrush::IsTrailRunning() const {
    return IsSequenceRunning(m_trailCorout);
}
void ToothBrush::OnPlayerInput(EInputType) {}
void ToothBrush::OnFeverStatusChange(bool) {}
void ToothBrush::OnEquipUnlockableContent(const UnlockableContent*, bool) {}
void ToothBrush::SetToothBrushModel() {}
float ToothBrush::StepHeadAngle(float current, float, float) {
    return current;
}
void ToothBrush::Awake() {
    Singleton<ToothBrush>::Awake();
}
void ToothBrush::Start() {}
void ToothBrush::FixedUpdate() {}
float ToothBrush::SurfaceAngle(const engine::Vector3&) {
    return 0.0f;
}
void ToothBrush::OnTriggerEnter(engine::Collider&) {}
void ToothBrush::OnDestroy() {
    Singleton<ToothBrush>::OnDestroy();
}

} // namespace game
