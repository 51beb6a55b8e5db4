// An element standing on the track (a head, a pickup, an obstacle, a collectible) and the reactions of
// its kind: a head being brushed (teeth, foam, emoji, gems, combo, wrong-brush penalty), an obstacle
// showing its bars, a collectible flying away when taken.
//
// Authored fields are public and set by the template recipe before Awake; references may be null when
// the kind does not use them. The level calls SetObstacleValues (obstacles) and sets canUseTeethPaste
// (heads) before InitGpe. Timed reactions run as sequences and tweens owned by the element.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GpeType.h"

#include <vector>

namespace engine {
class Animator;
class Collider;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class SkinnedMeshRenderer;
class Transform;
} // namespace engine

namespace game {

class AutoRotate;
class CharacterModel;
class TextRewardCounter;

class GpeElement : public engine::Behaviour {
public:
    static inline GameEvents::GemCollectAction GemCollectAction;
    static inline GameEvents::OnWrongBrush OnWrongBrush;
    static inline GameEvents::CollectibleFinisherCollectedAction CollectibleFinisherCollectedAction;
    static inline GameEvents::OnSkinCollectibleGetAction OnSkinCollectibleGetAction;

    // --- authored ---
    GpeType gpeType = GpeType::NormalHead;
    // Heads: can be brushed (false while the tongue is out); set by the level before InitGpe.
    bool canUseTeethPaste = true;

    // Heads.
    CharacterModel* m_characterModel = nullptr;
    engine::Collider* m_colliderTongue = nullptr;
    engine::ParticleSystem* m_cleanFx = nullptr;
    engine::ParticleSystem* m_cleanFoamFx = nullptr;
    engine::ParticleSystem* m_dirtFoamFx = nullptr;
    engine::GameObject* m_gemFx = nullptr;
    TextRewardCounter* m_textRewardCounter = nullptr;
    std::vector<engine::ParticleSystem*> m_EmojiHappy;
    std::vector<engine::ParticleSystem*> m_emojiPuke;
    // Teeth meshes and head mesh read by the finisher.
    std::vector<engine::MeshRenderer*> m_meshRenderers;
    engine::SkinnedMeshRenderer* m_headFinisherSMR = nullptr;

    // Obstacles: the support frame and the three bars.
    engine::GameObject* m_supportObstacle = nullptr;
    engine::GameObject* m_lowObstacle = nullptr;
    engine::GameObject* m_mediumObstacle = nullptr;
    engine::GameObject* m_highObstacle = nullptr;

    // Collectibles: the pickup trigger.
    engine::Collider* m_collider = nullptr;

    // Skin collectible.
    engine::AnimationCurve m_hideCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    AutoRotate* m_brushAutoRotate = nullptr;
    // The bubble's display object. The engine's canvases are screen-space, so unlike a world-space
    // canvas it needs no camera handed to it at InitGpe.
    engine::GameObject* m_bubbleCanvas = nullptr;

    // --- operations ---
    // Per-kind set-up: tongue and neutral teeth for heads, bars for obstacles, bob for skin bubbles.
    void InitGpe();
    void SetObstacleValues(bool low, bool medium, bool high);
    // One physics step of contact with a brushing toothbrush.
    void FillToothPaste(bool isCorrectToothPaste);
    void GetSkinCollectible();
    void SetCollectibleCollect();

    // --- read access (finisher, toothbrush, tests) ---
    bool BrushComplete() const { return m_brushComplet; }
    // Brushed with the paste the head wanted (it reacted happily; the win screen's stars count these).
    bool BrushedRight() const { return m_brushedRight; }
    const std::vector<engine::MeshRenderer*>& meshRenderers() const { return m_meshRenderers; }
    engine::SkinnedMeshRenderer* headFinisherSMR() const { return m_headFinisherSMR; }
    engine::Animator* TongueAnimator() const;
    engine::Collider* TongueCollider() const { return m_colliderTongue; }
    float amountOfToothPasteApplied() const { return m_amountOfToothPasteApplied; }
    bool lowEnabled() const { return m_lowEnabled; }
    bool mediumEnabled() const { return m_mediumEnabled; }
    bool highEnabled() const { return m_highEnabled; }
    bool collectibleFinisherIsCollected() const { return m_collectibleFinisherIsCollected; }
    const engine::Tween& bubbleYMoveTweener() const { return m_bubbleYMoveTweener; }

private:
    engine::Sequence CleanWashing();
    engine::Sequence DirtyWashing();
    void HappyReaction(bool raiseBeforeGemFx);
    void SadReaction(bool counterBeforeSwing);
    void PlayEmoji(const std::vector<engine::ParticleSystem*>& emojis);
    void ShakeMainCamera();
    // Drives the head model's y scale (happy) or local z angle (sad) from the head curve for 0.5 s.
    engine::Sequence HeadAnimation(bool happy);

    bool m_lowEnabled = false;
    bool m_mediumEnabled = false;
    bool m_highEnabled = false;
    bool m_collectibleFinisherIsCollected = false;
    bool m_brushComplet = false;
    bool m_brushedRight = false;
    engine::Tween m_bubbleYMoveTweener;
    float m_amountOfToothPasteApplied = 0.0f;
};

} // namespace game
