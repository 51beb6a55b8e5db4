// A hidden little stage that shows one unlockable item in 3D for the interface (the item-unlock
// popup): the item's template is built on a turntable far below the track, on its own layer, and a camera
// of its own draws only that layer into a render texture the interface shows with a RawImage.
//
// Only the item's looks come alive on the stage: the copy is built under an inactive holder and, before
// the holder is activated, every component but its mesh filters and mesh renderers is disabled
// (gameplay behaviours, colliders, particles, shadows: their Awake runs, nothing else does), every
// object of the copy moves to the preview layer, and a template that carries one of the scene's
// one-per-scene managers (the run's toothbrush, the game manager) is refused before anything of it wakes.
// The model is framed to fit the picture at every angle of its turn, from its meshes' vertices. Show also
// takes the preview layer out of every other live camera's culling mask.
//
// The stage owns its objects (a root at kStageHeight, or wherever Create puts it, with the camera, the
// turntable and the model); destroy the root to take it down. Several stages can live at once, each with
// its own picture, when they stand far enough apart (kStageSpacing): each camera's clip range only
// reaches its own model. The turntable turns by itself unless SetAutoTurn(false) hands it to a caller,
// and SetCameraPose changes how far above the item the camera looks down from and how close it comes. Hide()
// removes the model and switches the camera off so the stage costs nothing while nobody looks. Units: world
// units, degrees, pixels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {
class Camera;
class Transform;
class GameObject;
class RenderTexture;
} // namespace engine

namespace game {

class AutoRotate;
struct UnlockableContent;

class ItemPreviewStage : public engine::Component {
public:
    // World height of the stage: far below the track, out of every gameplay camera's way.
    static constexpr float kStageHeight = -500.0f;
    static constexpr int kTextureSize = 512;
    // Degrees per second about the vertical axis.
    static constexpr float kTurnSpeed = 30.0f;
    // Vertical field of view of the stage camera, and how far it looks down on the item (degrees).
    static constexpr float kFieldOfView = 30.0f;
    static constexpr float kCameraPitch = 14.0f;
    // Share of the picture's half-size the turning model may reach from the centre.
    static constexpr float kFill = 0.92f;

    // How far apart two stages must stand so neither camera sees the other's model.
    static constexpr float kStageSpacing = 100.0f;

    // Builds the stage as a root of the active scene at `origin`, hidden (no model, camera off).
    static ItemPreviewStage* Create(engine::Vector3 origin = {0.0f, kStageHeight, 0.0f},
                                    const char* name = "ItemPreviewStage");

    // Builds `content`'s model on the turntable in place of the one shown. False, and nothing shown, when
    // the item is null, names no registered template, builds no mesh, or carries a scene manager.
    bool Show(const UnlockableContent* content);
    // Removes the model and switches the camera off.
    void Hide();

    // The turntable turns by itself while a model shows (the default), or stays where its owner puts it.
    void SetAutoTurn(bool autoTurn);
    // The part that turns, carrying the model.
    engine::Transform& turntable() const;
    // The camera's look-down angle (degrees) and a closeness factor (1 fits the model at every angle of
    // its turn; above 1 comes closer); the model is framed again at once.
    void SetCameraPose(float pitchDegrees, float zoom);
    float cameraPitch() const { return m_cameraPitch; }
    float cameraZoom() const { return m_cameraZoom; }

    bool showing() const { return static_cast<bool>(m_model); }
    engine::GameObject* model() const { return m_model.Get(); }
    engine::Camera* camera() const { return m_camera; }
    const std::shared_ptr<engine::RenderTexture>& texture() const { return m_texture; }
    // GL name of the picture; 0 until the renderer has drawn into it once (never without GL).
    unsigned textureId() const;

private:
    // Switches off everything but the looks, before the copy wakes.
    static void KeepOnlyLooks(engine::GameObject& root);
    static bool CarriesSceneManager(const engine::GameObject& root);
    // Centres the model on the turntable and puts the camera where the turning model fills the picture.
    void FrameModel();
    void RemoveModel();

    std::shared_ptr<engine::RenderTexture> m_texture;
    engine::Camera* m_camera = nullptr;
    AutoRotate* m_turntable = nullptr;
    engine::GameObject* m_holder = nullptr;
    engine::Handle<engine::GameObject> m_model;
    bool m_autoTurn = true;
    float m_cameraPitch = kCameraPitch;
    float m_cameraZoom = 1.0f;
};

} // namespace game
