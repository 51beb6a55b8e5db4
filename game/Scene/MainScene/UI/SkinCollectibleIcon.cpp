#include "game/Scene/MainScene/UI/SkinCollectibleIcon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

SkinCollectibleIcon* SkinCollectibleIcon::Create(engine::RectTransform* parent, engine::Vector2,
                                                 engine::Vector2, float) {
    return parent->gameObject().AddComponent<SkinCollectibleIcon>();
}
void SkinCollectibleIcon::HideIconInstantInHUD() {}
void SkinCollectibleIcon::ShowIconInHUD() {}
void SkinCollectibleIcon::HideIconInWinPanel() {}
float SkinCollectibleIcon::alpha() const {
    return 1.0f;
}
bool SkinCollectibleIcon::isShowing() const {
    return false;
}
void SkinCollectibleIcon::OnDestroy() {}

} // namespace game
