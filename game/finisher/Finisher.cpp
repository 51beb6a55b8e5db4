#include "game/finisher/Finisher.h"

#include "engine/physics/LayerMask.h"
#include "game/gameplay/GameLayers.h"

namespace game {

Finisher::Finisher() = default;

void Finisher::Awake() {}
void Finisher::OnDestroy() {}
void Finisher::FixedUpdate() {}
void Finisher::InitFinisher() {}
void Finisher::HideCanon() {}
float Finisher::EndPosToothBrush() {
    return 0.0f;
}
float Finisher::SetValueGaugeFinisher() {
    return 1.0f;
}
void Finisher::ToothClean(FinisherTooth*) {}
void Finisher::OnEquipItem(const UnlockableContent*, bool) {}
void Finisher::CanSpamFinisher() {
    m_canSpamFinisher = true;
}

int32_t Finisher::NeighbourTemplateIndex(int32_t drawn, int32_t previous, int32_t templateCount) {
    if (previous < 0 || drawn != previous)
        return drawn;
    return previous == templateCount - 1 ? previous - 1 : previous + 1;
}

} // namespace game
