#include "game/Scene/MainScene/UI/GamePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"

namespace game {

GamePanel* GamePanel::Create(engine::RectTransform& layer) {
    engine::RectTransform* screen = ScreenBuilder::Screen(layer, "GamePanel");
    ScreenBuilder::Title(*screen, "LET'S BRUSH!", UIFactory::kPink);
    ScreenBuilder::Line(*screen, "HOLD TO BRUSH!", -520.0f, 80.0f, UIFactory::kCream);
    PushButton* button = ScreenBuilder::BackButton(*screen, "GamePanel_backButton");

    auto* panel = screen->gameObject().AddComponent<GamePanel>();
    panel->SetBackButton(button);
    return panel;
}

void GamePanel::Awake() {
    AUIPanel::Awake();
}
void GamePanel::OnEnable() {
    AUIPanel::OnEnable();
}
void GamePanel::OnDestroy() {
    AUIPanel::OnDestroy();
}
void GamePanel::Update() {}
void GamePanel::OnCounterRewardUpdate(int32_t) {}
void GamePanel::OnIncrementalSpeedTrigger(float) {}
void GamePanel::OnCollectGem(uint64_t, uint64_t) {}
void GamePanel::OnCollectibleFinisherCollected() {}
void GamePanel::OnSkinCollectibleGet() {}
void GamePanel::OnShowTutoGameplay() {}
void GamePanel::OnEnableScratchTutoFinisher() {}
void GamePanel::OnEnableSpamTutoFinisher(bool) {}
void GamePanel::OnReachFinisher() {}
void GamePanel::OnGaugeFinisherChanged(float) {}
void GamePanel::OnGaugeFinisherSpamChanged(float) {}
void GamePanel::OnPlayerInputDuringSpamFinisher() {}
void GamePanel::OnHeadCleaned(int32_t) {}
void GamePanel::OnLevelEnd(bool) {}
void GamePanel::OnSpamTutoClick() {}
void GamePanel::UpdateTutoGameplay() {}
void GamePanel::UpdateScratchTuto() {}

} // namespace game
