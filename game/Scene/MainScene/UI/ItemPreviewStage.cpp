#include "game/Scene/MainScene/UI/ItemPreviewStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "game/Helpers/AutoRotate.h"
#include "game/collection/UnlockableContent.h"
#include "game/content/HeadModelBuilder.h"
#include "game/gameplay/ContentLibrary.h"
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

// How an item of each type stands on the turntable. A brush (built lying along +z, head at the origin)
// is stood up head first, its bristles toward the viewer, and leant sideways so it crosses the picture
// diagonally; a head, built face up for the brush to pass over its mouth, is turned to face the viewer;
// a cannon starts in a three-quarter view, muzzle toward the viewer.
struct Pose {
    engine::Quaternion tilt;
    float startYaw;
};

engine::Quaternion AxisAngle(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * engine::math::kDeg2Rad, axis);
}

Pose PoseOf(UnlockableContentType type) {
    switch (type) {
    case UnlockableContentType::ToothBrush:
        return {AxisAngle(-35.0f, {0, 0, 1}) * AxisAngle(80.0f, {1, 0, 0}) * AxisAngle(180.0f, {0, 0, 1}),
                0.0f};
    case UnlockableContentType::Cannon:
        return {engine::Quaternion(1, 0, 0, 0), 150.0f};
    case UnlockableContentType::ZombieHead:
        return {AxisAngle(-HeadModelBuilder::kFaceTilt - 6.0f, {1, 0, 0}), 0.0f};
    default:
        return {engine::Quaternion(1, 0, 0, 0), 0.0f};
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
    // Back to hidden first: every way out below leaves the stage hidden.
    Hide();
    ContentLibrary& library = ContentLibrary::Shared();
    if (!content || content->contentToLoad.empty() || !library.Contains(content->contentToLoad))
        return false;

    m_holder->SetActive(false);
    m_holder->transform().SetLocalPosition(Vector3(0.0f));
    const Pose pose = PoseOf(content->unlockableContentType);
    m_holder->transform().SetLocalRotation(pose.tilt);
    GameObject* model = engine::Instantiate(library.Get(content->contentToLoad), &m_holder->transform());
    if (!model)
        return false;
    if (CarriesSceneManager(*model)) {
        engine::Log::Warning("ItemPreviewStage: template '{}' carries a scene manager, not shown",
                             content->contentToLoad);
        engine::Destroy(model);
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

    // The model's vertices in the turntable's frame, and the box around them.
    std::vector<Vector3> points;
    for (engine::MeshRenderer* renderer : m_model->GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Mesh* mesh = renderer->sourceMesh();
        if (!mesh)
            continue;
        const engine::Matrix4 toLocal = toTurntable * renderer->transform().localToWorldMatrix();
        for (const Vector3& p : mesh->positions())
            points.push_back(Vector3(toLocal * engine::Vector4(p, 1.0f)));
    }
    Vector3 low(0.0f), high(0.0f);
    if (!points.empty()) {
        low = high = points.front();
        for (const Vector3& p : points) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    // The box's centre goes on the turning axis, at the height the camera looks at. The holder's position
    // is in the turntable's frame, so moving it moves the model there.
    const Vector3 center = (low + high) * 0.5f;
    m_holder->transform().SetLocalPosition(m_holder->transform().localPosition() - center);

    // The camera distance at which every vertex stays inside the picture at every angle of the turn: for
    // a point at depth dot(p, back) toward the camera, its offsets across the view must stay within
    // `spread` times its distance to the camera.
    const float pitch = kCameraPitch * engine::math::kDeg2Rad;
    const Vector3 back(0.0f, std::sin(pitch), std::cos(pitch));
    const Vector3 up(0.0f, std::cos(pitch), -std::sin(pitch));
    const float spread = std::tan(kFieldOfView * 0.5f * engine::math::kDeg2Rad) * kFill;
    float distance = 0.1f, reach = 0.05f;
    constexpr int kSteps = 24;
    for (int step = 0; step < kSteps; ++step) {
        const float angle = 6.2831853f * static_cast<float>(step) / static_cast<float>(kSteps);
        const float c = std::cos(angle), s = std::sin(angle);
        for (const Vector3& point : points) {
            const Vector3 p = point - center;
            const Vector3 turned(c * p.x + s * p.z, p.y, -s * p.x + c * p.z);
            const float across = std::max(std::abs(turned.x), std::abs(glm::dot(turned, up)));
            distance = std::max(distance, glm::dot(turned, back) + across / spread);
            if (step == 0)
                reach = std::max(reach, glm::length(p));
        }
    }

    const Vector3 target = turntable.position();
    engine::Transform& cameraTransform = m_camera->transform();
    cameraTransform.SetPosition(target + back * distance);
    cameraTransform.LookAt(target);
    m_camera->nearClipPlane = std::max(0.01f, distance - reach * 1.2f);
    m_camera->farClipPlane = distance + reach * 1.2f;
}

} // namespace game
