#include "game/Scene/MainScene/UI/MainSceneUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

MainSceneUIManager* MainSceneUIManager::Create() {
    engine::Runtime::ConstructionScope scope;
    engine::GameObject* root = engine::GameObject::Create("MainSceneUI");
    return root->AddComponent<MainSceneUIManager>();
}

void MainSceneUIManager::OnLeaveRootPanel() {}

} // namespace game
