#include "game/gameplay/ToothPastePart.h"

namespace game {

void ToothPastePart::OnTriggerEnter(engine::Collider&) {}
float ToothPastePart::HideDuration() const {
    return 0.0f;
}

} // namespace game
