#include "game/gameplay/GpeElement.h"

#include "game/gameplay/CharacterModel.h"

namespace game {

engine::Animator* GpeElement::TongueAnimator() const {
    return m_characterModel ? m_characterModel->TongueAnimator() : nullptr;
}
void GpeElement::InitGpe() {}
void GpeElement::SetObstacleValues(bool low, bool medium, bool high) {
    m_lowEnabled = low;
    m_mediumEnabled = medium;
    m_highEnabled = high;
}
void GpeElement::FillToothPaste(bool) {}
void GpeElement::GetSkinCollectible() {}
void GpeElement::SetCollectibleCollect() {}

} // namespace game
