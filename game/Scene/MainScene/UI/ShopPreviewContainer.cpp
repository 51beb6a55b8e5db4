/*
 * Puts items and camera poses onto one preview stage that it creates and destroys itself. Camera
 * changes go through Apply, which records the pose and passes it on, so m_current is the starting
 * point for the next glide. MoveCameraTo sets a glide up and Update advances it to its end. The
 * stage sits behind a handle that is tested at each use, since it can be gone before the
 * container.
 */
#include "game/Scene/MainScene/UI/ShopPreviewContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/Scene/MainScene/UI/ItemPreviewStage.h"
#include "game/core/UnlockableContent.h"
#include "game/gameplay/CharacterModel.h"

#include <algorithm>

namespace game {

ShopPreviewContainer* ShopPreviewContainer::Create() {
    engine::GameObject* root = engine::GameObject::Create("ShopPreviewContainer");
    auto* container = root->AddComponent<ShopPreviewContainer>();
    ItemPreviewStage* stage = ItemPreviewStage::Create(
        {ItemPreviewStage::kStageSpacing, ItemPreviewStage::kStageHeight, 0.0f}, "ShopPreviewStage");
    stage->SetAutoTurn(false);
    container->m_stage = stage;
    container->m_current = container->PoseOf(0);
    container->Apply(container->m_current);
    return container;
}

void ShopPreviewContainer::OnDestroy() {
    if (ItemPreviewStage* stage = m_stage.Get())
        engine::Destroy(&stage->gameObject());
}

bool ShopPreviewContainer::ShowItem(const UnlockableContent* content) {
    ItemPreviewStage* stage = m_stage.Get();
    // Cleared first, so a failed show leaves shownContent() null instead of naming the previous
    // item.
    m_shown = nullptr;
    if (!stage || !stage->Show(content))
        return false;
    m_shown = content;
    if (engine::GameObject* model = stage->model())
        for (CharacterModel* head : model->GetComponentsInChildren<CharacterModel>(true))
            head->SetTongueOut(false);
    return true;
}

void ShopPreviewContainer::Clear() {
    m_shown = nullptr;
    if (ItemPreviewStage* stage = m_stage.Get())
        stage->Hide();
}

ShopPreviewContainer::CameraPose ShopPreviewContainer::PoseOf(int tab) const {
    if (camTargetTfmArray.empty())
        return {};
    // Negative tabs are raised to 0 before the cast, which would otherwise wrap them to a huge
    // index. With three poses, tab -1 gives 0 and tab 5 gives 2.
    const size_t index = std::min(static_cast<size_t>(std::max(tab, 0)), camTargetTfmArray.size() - 1);
    return camTargetTfmArray[index];
}

void ShopPreviewContainer::MoveCameraTo(int tab, bool instant) {
    // Stops a running glide first, or the next Update would overwrite an instant jump.
    m_gliding = false;
    m_to = PoseOf(tab);
    if (instant || camTweenDuration <= 0.0f) {
        Apply(m_to);
        return;
    }
    // Starts from the pose held now, so a tab change in mid-glide causes no jump.
    m_from = m_current;
    m_glideTime = 0.0f;
    m_gliding = true;
}

void ShopPreviewContainer::Update() {
    if (!m_gliding)
        return;
    m_glideTime += engine::Time::DeltaTime();
    const float t = std::min(m_glideTime / camTweenDuration, 1.0f);
    // Quadratic ease-out.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // At 0.1 s of 0.4 s, t is 0.25 and eased 0.4375, so a pitch going from 18 to 8 stands at
    // 13.625.
    Apply({m_from.pitch + (m_to.pitch - m_from.pitch) * eased,
           m_from.zoom + (m_to.zoom - m_from.zoom) * eased});
    if (t >= 1.0f)
        m_gliding = false;
}

void ShopPreviewContainer::Apply(const CameraPose& pose) {
    m_current = pose;
    if (ItemPreviewStage* stage = m_stage.Get())
        stage->SetCameraPose(pose.pitch, pose.zoom);
}

engine::Transform* ShopPreviewContainer::rotatingRoot() const {
    ItemPreviewStage* stage = m_stage.Get();
    return stage ? &stage->turntable() : nullptr;
}

unsigned ShopPreviewContainer::textureId() const {
    ItemPreviewStage* stage = m_stage.Get();
    return stage && stage->showing() ? stage->textureId() : 0u;
}

} // namespace game
