#include "game/gameplay/ComboFeedback.h"

namespace game {

void ComboFeedback::Awake() {}
void ComboFeedback::OnEnable() {}
void ComboFeedback::Update() {}
void ComboFeedback::UpdateCombo(float) {}
int32_t ComboFeedback::StepIndexFor(const std::vector<float>&, float) {
    return 0;
}

} // namespace game
