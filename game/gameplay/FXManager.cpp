#include "game/gameplay/FXManager.h"

namespace game {

void FXManager::Awake() {}
void FXManager::OnDestroy() {}
void FXManager::FadeIn() {}
void FXManager::FadeOut() {}
void FXManager::PlayConffeti() {}
float FXManager::FadeDuration() const {
    return 0.0f;
}

} // namespace game
