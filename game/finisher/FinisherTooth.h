// A giant tooth of the finisher's big head: a hidden multiplier, a cleaning progress, dirt pieces that
// come off while the player rubs, and the feedback shown when it becomes clean.
//
// The template sets the authored references before Awake; all of them may be null (a tooth without
// dirt pieces is clean at its first rub). Awake reads finisherScratchValueNeeded from the
// configuration (1.0 without an application). The multiplier label is a WorldLabel created when the
// tooth becomes clean, anchored at `m_texpMultiplier` (the tooth itself when null); it grows from the
// anchor's authored scale to 1, and `m_texpMultiplier`'s own scale follows the same value. A template
// that shows the label its own way sets `showMultiplierLabel`; it then receives the text ("X3") and
// colour instead, and no world label is created. Becoming clean also pops the tooth's mesh (a short
// scale punch of the renderer's node, so the winning tooth's pulse on the tooth itself is untouched).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Transform;
class MeshRenderer;
class ParticleSystem;
} // namespace engine

namespace game {

class WorldLabel;

class FinisherTooth : public engine::Behaviour {
public:
    // Raised once per tooth when it becomes clean.
    static inline GameEvents::OnToothCleanedAction OnToothCleanedAction;

    // Pulse cycle of the winning tooth.
    static constexpr float kBounceCycle = 0.5f;

    // --- Authored ---
    std::vector<engine::Transform*> m_dirts;
    // First material: "_Opacity" dirt overlay (1 dirty, 0 clean); third material: "_Opacity" preview.
    engine::MeshRenderer* m_toothMeshRend = nullptr;
    engine::ParticleSystem* m_shinyFX = nullptr;
    engine::ParticleSystem* m_gemDropFX = nullptr;
    // Optional: a puff played where each dirt piece comes off.
    engine::ParticleSystem* m_dirtOffFX = nullptr;
    // Anchor of the multiplier label.
    engine::Transform* m_texpMultiplier = nullptr;
    // Optional: shows the label's text and colour in place of the built-in world label.
    std::function<void(const std::string&, engine::Color)> showMultiplierLabel;
    // Font size of the multiplier label, in canvas units.
    float m_multiplierFontSize = 90.0f;

    // --- Run state, public for the finisher ---
    bool toothIsCleaned = false;
    float cleaningValue = 0.0f;
    int multiplierValue = 1;

    void Awake() override;

    // Applies the current cleaningValue: removes the dirt pieces whose threshold it reached (one rub
    // can remove several) and sets the dirt overlay.
    void ProgressiveToothClean();
    // Makes the tooth clean now; nothing for a clean tooth.
    void setToothCleaned();
    // Label text "X<n>" and colour colorMultiplier[n - 1]; scales the label to 1 over 0.2 s.
    void ShowMultiplierAndSetValue();
    // Starts the one-frame clean feedback.
    void AnimCleanTooth();
    // Starts the endless pulse of the winning tooth (label and tooth between 1 and 1.2).
    void SetAnimBounceMultiplier();
    // "_Opacity" of the third material (preview highlight).
    void SetValueMatPreview(float value);

    int dirtRemoveIndex() const { return m_dirtRemoveIndex; }
    float percentToCleanByDirts() const { return m_percentToCleanByDirts; }
    float cleaneValueUpgrade() const { return m_cleaneValueUpgrade; }
    // What the label last showed (empty until the tooth is clean).
    const std::string& multiplierLabelText() const { return m_labelText; }
    engine::Color multiplierLabelColor() const { return m_labelColor; }
    bool isBouncing() const { return m_bouncing; }
    // The multiplier label, null until the tooth is clean (or once the label is gone).
    WorldLabel* multiplierLabel() const { return m_label.Get(); }
    // Current scale of the label (authored scale of the anchor until shown, then up to 1).
    float labelScale() const { return m_labelScale; }

private:
    engine::Sequence BounceMultiplier();
    float ScratchValueNeeded() const;
    void SetOverlay(float opacity);
    void SetLabelScale(float scale);

    int m_dirtRemoveIndex = 0;
    float m_percentToCleanByDirts = 1.0f;
    float m_cleaneValueUpgrade = 0.0f;
    std::string m_labelText;
    engine::Color m_labelColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_bouncing = false;
    engine::Handle<WorldLabel> m_label;
    float m_labelScale = 0.0f;
    engine::Tween m_labelTween;
};

} // namespace game
