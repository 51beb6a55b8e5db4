// One item button of the shop: the item's picture on a rounded card with the marks that say where the
// item stands (equipped tick, padlock for bought-at-random items, video badge, trophy, mission star),
// and the unlock effect. Touching it equips an owned item (toggles a head), asks for a video for a
// video item, and does nothing for a locked item that is only won elsewhere.
//
// The static actions tie every live button to the shop: SetCanClickAction (the shop's click veil),
// UpdateAllBtnAction (every button refreshes its look; each button listens while it lives) and
// OnClickFxSkinBtn (the shop replays its effect preview).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/ClaimType.h"
#include "game/core/UnlockableContentInstantiationType.h"
#include "game/core/UnlockableContentType.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

class AUIScreen;
class MainSceneUIManager;
class PushButton;
class UIParticleBurst;
struct UnlockableContent;

class SkinBtn : public engine::Behaviour {
public:
    static inline engine::Event<bool> SetCanClickAction;
    static inline engine::Event<> UpdateAllBtnAction;
    static inline engine::Event<> OnClickFxSkinBtn;

    static constexpr const char* kRewardedVideoLocation = "RV_Shop_UnlockItem";
    // Seconds of the unlock sequence's steps.
    static constexpr float kUnlockFxDelay = 0.7f;
    static constexpr float kPunchDelay = 0.3f;
    static constexpr float kPunchDuration = 0.5f;

    // The enumerator's name, as the buttons' object names spell it.
    static std::string_view TypeName(UnlockableContentType type);

    // The template: an empty card of `size` at `position` of `parent`, named `name`.
    static SkinBtn* Create(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size);

    // Shows `content`; `owner` is the screen whose click veil guards the button.
    void SetButtonInfo(const UnlockableContent* content, MainSceneUIManager* uiManager, AUIScreen* owner);
    // Marks from the player's data.
    void UpdateBtnStatus();
    void OnClickBtn();
    // Unlock effect, then the item equipped, under the shop's click veil.
    void UnlockFxAndEquipNewItem();
    // Equip (or, with false, unequip: heads only) and refresh every button.
    void EquipItem(bool equip);

    bool IsOwned() const;
    bool IsEquipped() const;
    bool unlockRunning() const { return m_unlockRunning; }

    const UnlockableContent* m_content = nullptr;
    UnlockableContentType m_type = UnlockableContentType::ToothBrush;
    int m_itemIndex = 0;
    ClaimType m_claimType = ClaimType::Shop;
    UnlockableContentInstantiationType m_instantiateType = UnlockableContentInstantiationType::ON_CHARACTER;
    MainSceneUIManager* m_UIManager = nullptr;

    PushButton* m_pushBtn = nullptr;
    engine::GameObject* m_selector = nullptr;
    engine::GameObject* m_infoContainer = nullptr;
    engine::GameObject* m_lockContainer = nullptr;
    engine::GameObject* m_rvCache = nullptr;
    engine::GameObject* m_trophyCache = nullptr;
    engine::GameObject* m_missionContainer = nullptr;
    engine::GameObject* m_unlockFx = nullptr;
    UIParticleBurst* m_unlockPS = nullptr;

    void Awake() override;

private:
    bool OwnerCanClick() const;
    engine::Sequence UnlockSequence();

    AUIScreen* m_owner = nullptr;
    bool m_unlockRunning = false;
    engine::TweenHandle m_punchTween;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
