// The shop's 3D preview: its own ItemPreviewStage (its own picture, standing kStageSpacing beside the
// item-unlock popup's), with the turntable handed to the shop, which turns it with the finger and when
// idle. Each tab has a camera pose (how far the camera looks down and how close it comes); a tab change
// glides the camera to the new pose over camTweenDuration with a quadratic ease-out, or jumps at once.
//
// Items show as on the stage (looks only, so a cannon's particles stay stopped); a monster head keeps
// its tongue in.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
class Transform;
} // namespace engine

namespace game {

class ItemPreviewStage;
struct UnlockableContent;

class ShopPreviewContainer : public engine::Behaviour {
public:
    struct CameraPose {
        // Degrees the camera looks down on the item.
        float pitch = 14.0f;
        // Closeness: 1 fits the item at every angle of its turn.
        float zoom = 1.0f;
    };

    static ShopPreviewContainer* Create();

    // Per tab, in catalog order; a tab without an entry uses the last one.
    std::vector<CameraPose> camTargetTfmArray{{18.0f, 0.95f}, {16.0f, 0.95f}, {8.0f, 0.92f}};
    float camTweenDuration = 0.4f;

    // Shows `content` on the turntable (facing its start pose); false when nothing can be shown.
    bool ShowItem(const UnlockableContent* content);
    void Clear();
    // The camera to tab `tab`'s pose, at once or gliding.
    void MoveCameraTo(int tab, bool instant);
    bool cameraGliding() const { return m_gliding; }
    CameraPose PoseOf(int tab) const;
    // The pose the camera holds now.
    CameraPose currentPose() const { return m_current; }

    // The turning root of the preview: the stage's turntable.
    engine::Transform* rotatingRoot() const;
    ItemPreviewStage* stage() const { return m_stage.Get(); }
    const UnlockableContent* shownContent() const { return m_shown; }
    // GL name of the picture; 0 while nothing is drawn.
    unsigned textureId() const;

    void Update() override;
    void OnDestroy() override;

private:
    void Apply(const CameraPose& pose);

    engine::Handle<ItemPreviewStage> m_stage;
    const UnlockableContent* m_shown = nullptr;
    CameraPose m_current;
    CameraPose m_from;
    CameraPose m_to;
    float m_glideTime = 0.0f;
    bool m_gliding = false;
};

} // namespace game
