#include "game/Scene/MainScene/UI/ItemUnlockGauge.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

ItemUnlockGauge* ItemUnlockGauge::Create(engine::RectTransform* parent, engine::Vector2, engine::Vector2) {
    return parent->gameObject().AddComponent<ItemUnlockGauge>();
}

void ItemUnlockGauge::SetInstantInitValue(const UnlockableContent*) {}
void ItemUnlockGauge::AnimateGauge() {
    onAnimationFinishAction.Raise(false);
}
void ItemUnlockGauge::StopAnimation() {}
bool ItemUnlockGauge::isAnimating() const {
    return false;
}
std::string ItemUnlockGauge::percentText() const {
    return {};
}
float ItemUnlockGauge::fillWidth() const {
    return 0.0f;
}
void ItemUnlockGauge::OnDestroy() {}
engine::Sequence ItemUnlockGauge::GaugeSequence() {
    co_return;
}
void ItemUnlockGauge::ShowPercent(float, bool) {}
void ItemUnlockGauge::SetFill(float) {}

} // namespace game
