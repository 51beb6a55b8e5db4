#include "game/Scene/MainScene/UI/ItemPreviewStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "game/collection/UnlockableContent.h"
#include "game/content/ContentLibrary.h"
#include "game/gameplay/AutoRotate.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/ToothBrush.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr uint32_t kPreviewMask = engine::LayerMask::FromLayer(GameLayers::kItemPreview);

// How an item of each type stands on the turntable: a brush stands almost upright, head up, so its
// length fills the picture's height; a cannon starts in a three-quarter view, muzzle toward the viewer.
struct Pose {
    Vector3 tilt;
    float startYaw;
};

Pose PoseOf(UnlockableContentType type) {
    switch (type) {
    case UnlockableContentType::ToothBrush:
        return {{72.0f, 0.0f, 0.0f}, 30.0f};
    case UnlockableContentType::Cannon:
        return {{0.0f, 0.0f, 0.0f}, 150.0f};
    default:
        return {{0.0f, 0.0f, 0.0f}, 0.0f};
    }
}

void SetLayerRecursively(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().children())
        SetLayerRecursively(child->gameObject(), layer);
}

} // namespace

ItemPreviewStage* ItemPreviewStage::Create() {
    GameObject* root = GameObject::Create("ItemPreviewStage");
    root->transform().SetPosition({0.0f, kStageHeight, 0.0f});
    root->SetLayer(GameLayers::kItemPreview);
    auto* stage = root->AddComponent<ItemPreviewStage>();
    stage->m_texture = std::make_shared<engine::RenderTexture>(kTextureSize, kTextureSize);

    GameObject* cameraObject = GameObject::Create("PreviewCamera", &root->transform());
    cameraObject->SetLayer(GameLayers::kItemPreview);
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // Fully transparent: the interface shows its own backdrop around the item.
    camera->backgroundColor = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    camera->cullingMask = kPreviewMask;
    camera->targetTexture = stage->m_texture;
    camera->SetEnabled(false);
    stage->m_camera = camera;

    GameObject* turntable = GameObject::Create("Turntable", &root->transform());
    turntable->SetLayer(GameLayers::kItemPreview);
    stage->m_turntable = turntable->AddComponent<AutoRotate>();
    stage->m_turntable->speed = {0.0f, kTurnSpeed, 0.0f};
    stage->m_turntable->SetEnabled(false);

    // Models are built under the holder while it is inactive, so nothing of theirs wakes before it is
    // made harmless.
    stage->m_holder = GameObject::Create("Holder", &turntable->transform());
    stage->m_holder->SetLayer(GameLayers::kItemPreview);
    stage->m_holder->SetActive(false);
    return stage;
}

unsigned ItemPreviewStage::textureId() const {
    return m_texture ? m_texture->textureId() : 0u;
}

bool ItemPreviewStage::Show(const UnlockableContent* content) {
    RemoveModel();
    if (!content)
        return false;
    ContentLibrary& library = ContentLibrary::Shared();
    if (content->contentToLoad.empty() || !library.Contains(content->contentToLoad)) {
        Hide();
        return false;
    }

    m_holder->SetActive(false);
    m_holder->transform().SetLocalPosition(Vector3(0.0f));
    const Pose pose = PoseOf(content->unlockableContentType);
    m_holder->transform().SetLocalEulerAngles(pose.tilt);
    GameObject* model = engine::Instantiate(library.Get(content->contentToLoad), &m_holder->transform());
    if (!model) {
        Hide();
        return false;
    }
    if (CarriesSceneManager(*model)) {
        engine::Log::Warning("ItemPreviewStage: template '{}' carries a scene manager, not shown",
                             content->contentToLoad);
        engine::Destroy(model);
        Hide();
        return false;
    }
    KeepOnlyLooks(*model);
    SetLayerRecursively(*model, GameLayers::kItemPreview);
    m_model = model;

    engine::Transform& turntable = m_turntable->transform();
    turntable.SetLocalRotation(engine::math::Euler({0.0f, pose.startYaw, 0.0f}));
    m_holder->SetActive(true);
    if (model->GetComponentsInChildren<engine::MeshRenderer>().empty()) {
        RemoveModel();
        Hide();
        return false;
    }
    FrameModel();

    // Whatever other camera is in the scene leaves the stage alone.
    for (engine::Camera* other : engine::RenderRegistry::Get().cameras().items())
        if (other != m_camera)
            other->cullingMask &= ~kPreviewMask;
    m_camera->SetEnabled(true);
    m_turntable->SetEnabled(true);
    return true;
}

void ItemPreviewStage::Hide() {
    RemoveModel();
    if (m_camera)
        m_camera->SetEnabled(false);
    if (m_turntable)
        m_turntable->SetEnabled(false);
}

void ItemPreviewStage::RemoveModel() {
    if (GameObject* model = m_model.Get()) {
        // Off at once: the object itself goes at the end of the frame, and must not be drawn beside the
        // next model meanwhile.
        model->SetActive(false);
        engine::Destroy(model);
    }
    m_model.Reset();
}

void ItemPreviewStage::KeepOnlyLooks(GameObject& root) {
    for (engine::Component* component : root.GetComponentsInChildren<engine::Component>(true)) {
        const bool looks = dynamic_cast<engine::MeshRenderer*>(component) != nullptr ||
                           dynamic_cast<engine::MeshFilter*>(component) != nullptr;
        if (!looks)
            component->SetEnabled(false);
    }
}

bool ItemPreviewStage::CarriesSceneManager(const GameObject& root) {
    return root.GetComponentInChildren<ToothBrush>(true) != nullptr ||
           root.GetComponentInChildren<GameManager>(true) != nullptr;
}

void ItemPreviewStage::FrameModel() {
    engine::Transform& turntable = m_turntable->transform();
    const engine::Matrix4 toTurntable = turntable.worldToLocalMatrix();
    std::vector<engine::MeshRenderer*> renderers = m_model->GetComponentsInChildren<engine::MeshRenderer>();

    // The model's vertices in the turntable's frame: a box to centre it on, then the sphere it sweeps
    // about that centre while turning.
    Vector3 low(INFINITY), high(-INFINITY);
    auto forEachVertex = [&](auto&& visit) {
        for (engine::MeshRenderer* renderer : renderers) {
            const engine::Mesh* mesh = renderer->sourceMesh();
            if (!mesh)
                continue;
            const engine::Matrix4 toLocal = toTurntable * renderer->transform().localToWorldMatrix();
            for (const Vector3& p : mesh->positions())
                visit(Vector3(toLocal * engine::Vector4(p, 1.0f)));
        }
    };
    forEachVertex([&](const Vector3& p) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    });
    if (!(low.x <= high.x))
        low = high = Vector3(0.0f);
    const Vector3 center = (low + high) * 0.5f;
    float radius = 0.0f;
    forEachVertex([&](const Vector3& p) { radius = std::max(radius, glm::length(p - center)); });
    radius = std::max(radius, 0.05f);

    // The holder's position is in the turntable's frame: moving it puts the model's centre on the axis.
    m_holder->transform().SetLocalPosition(m_holder->transform().localPosition() - center);

    const float halfFov = kFieldOfView * 0.5f * engine::math::kDeg2Rad;
    const float distance = radius / std::sin(halfFov);
    const float pitch = kCameraPitch * engine::math::kDeg2Rad;
    const Vector3 target = turntable.position();
    engine::Transform& cameraTransform = m_camera->transform();
    cameraTransform.SetPosition(target + Vector3(0.0f, std::sin(pitch), std::cos(pitch)) * distance);
    cameraTransform.LookAt(target);
    m_camera->nearClipPlane = std::max(0.01f, distance - radius * 1.5f);
    m_camera->farClipPlane = distance + radius * 1.5f;
}

} // namespace game
