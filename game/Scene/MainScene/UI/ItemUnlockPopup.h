// The modal popup that hands one reward to the player: an item (the win panel's gauge reward or the
// skin picked up in the run) or, without an item, a soft-currency bonus (the missions' big reward).
//
// Opened through the UI manager, then Init names the flow (its ClaimType) and the reward. The player
// claims it with a rewarded video, or with the simple claim button when no video is offered (noRVClaim,
// or ads disabled); the refuse button appears after noThankBtnApparitionDelay when a video is offered.
// Claiming unlocks the item and, with the auto-equip tick on, equips it; the popup then closes itself
// (callers watch it become inactive). Buttons are named "ItemUnlockPopup_" + claim type + a suffix
// (see ButtonName); analytics sees those names.
//
// The title stands where the screen below has its own (the win screen's, the missions'), over it, so one
// title shows at a time. An item is shown in 3D inside its disc, facing the player and swaying a little,
// with its name under it, from its template (ItemPreviewStage, made on the first item shown);
// the item's shape icon stands in until the preview has been drawn once, and stays when the item has no
// model or nothing renders (no GL).
#pragma once

#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/UI/AUIPopup.h"
#include "game/core/ClaimType.h"
#include "game/core/UnlockableContentType.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class CurrencyCounter;
class ItemPreviewStage;
class MainSceneUIManager;
class PushButton;
class UIParticleBurst;
struct UnlockableContent;

class ItemUnlockPopup : public AUIPopup {
public:
    // Button name suffixes.
    static constexpr std::string_view kAutoEquipSuffix = "Type_autoEquipBtn";
    static constexpr std::string_view kSimpleClaimSuffix = "Type_SimpleClaimBtn";
    static constexpr std::string_view kClaimRVSuffix = "Type_ClaimBtn_RV";
    static constexpr std::string_view kNoThanksSuffix = "Type_NoThanksBtn";
    static constexpr const char* kRewardedVideoLocation = "RV_ItemUnlockPopup_ClaimItem";

    static ItemUnlockPopup* Create(engine::RectTransform& layer);
    // "ItemUnlockPopup_" + the claim type's name + `suffix`, e.g. "ItemUnlockPopup_ShopType_NoThanksBtn".
    static std::string ButtonName(ClaimType claimType, std::string_view suffix);
    static std::string_view ClaimTypeName(ClaimType claimType);

    // Seconds of the way in and out.
    float m_showDuration = 0.4f;
    float m_hideDuration = 0.4f;

    // Sets the popup up for one reward; `content` null gives the soft-currency bonus.
    virtual void Init(ClaimType popupType, const UnlockableContent* content, MainSceneUIManager* uiManager,
                      bool isOneTimeOffer = false, bool noRVClaim = false);
    // Grants the reward shown, then closes.
    virtual void GetRewards();
    // Refuses: nothing is granted, the popup hides at once.
    virtual void OnClickLoseBtn();

    // The auto-equip tick.
    bool AutoEquip() const;
    void SetAutoEquip(bool on);

    ClaimType claimType() const { return m_claimType; }
    int unlockableContentId() const { return m_unlockableContentId; }
    UnlockableContentType unlockItemType() const { return m_unlockItemType; }
    bool hasItem() const { return m_hasItem; }
    // The soft currency shown (and granted) without an item.
    uint64_t bonusAmount() const { return m_bonusAmount; }
    std::string titleText() const;
    // The item's name under its disc (empty for the currency bonus).
    std::string itemNameText() const;
    PushButton* autoEquipBtn() const { return m_autoEquipBtn; }
    PushButton* claimRVBtn() const { return m_claimRVBtn; }
    PushButton* simpleClaimBtn() const { return m_simpleClaimBtn; }
    PushButton* loseItBtn() const { return m_loseItBtn; }
    // The 3D picture of the item and its stage (null until an item was shown); the picture is active
    // while it stands in for the icon.
    engine::RawImage* previewImage() const { return m_previewImage; }
    engine::Image* icon() const { return m_icon; }
    ItemPreviewStage* previewStage() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnClickAutoEquipBtn();
    void OnClickClaimRVBtn();
    void OnClickSimpleClaimBtn();
    void ShowLoseBtn();
    void SetCanClick(bool canClick);
    void HideAfter(float delay);
    void ShowPreview(const UnlockableContent* content);
    void HidePreview();
    void UpdatePreview();
    engine::Sequence HideSequence(float delay);

    ClaimType m_claimType = ClaimType::Shop;
    int m_unlockableContentId = -1;
    UnlockableContentType m_unlockItemType = UnlockableContentType::ToothBrush;
    bool m_hasItem = false;
    uint64_t m_bonusAmount = 0;
    bool m_loseBtnPending = false;
    float m_loseBtnDelay = 0.0f;
    bool m_hiding = false;

    PushButton* m_autoEquipBtn = nullptr;
    engine::GameObject* m_tickAutoEquipGO = nullptr;
    PushButton* m_claimRVBtn = nullptr;
    PushButton* m_simpleClaimBtn = nullptr;
    PushButton* m_loseItBtn = nullptr;
    engine::GameObject* m_classicTitleGO = nullptr;
    engine::RectTransform* m_titleRectTfm = nullptr;
    engine::Text* m_itemNameText = nullptr;
    float m_swayTime = 0.0f;
    engine::Text* m_classicTitleText = nullptr;
    engine::GameObject* m_oneTimeOfferTitleGO = nullptr;
    engine::Image* m_icon = nullptr;
    engine::RectTransform* m_iconRectTfm = nullptr;
    engine::RawImage* m_previewImage = nullptr;
    engine::GameObject* m_previewRaysGO = nullptr;
    engine::Handle<ItemPreviewStage> m_previewStage;
    bool m_previewOn = false;
    engine::RectTransform* m_softCurrencyContainer = nullptr;
    CurrencyCounter* m_softCounter = nullptr;
    UIParticleBurst* m_claimPS = nullptr;
    UIParticleBurst* m_openPS = nullptr;
    engine::Image* m_modalImg = nullptr;
    engine::Color m_modalColor{0.0f, 0.0f, 0.0f, 0.6f};
    engine::RectTransform* m_mainContainerRectTfm = nullptr;

    engine::TweenHandle m_modalTween;
    engine::TweenHandle m_showTween;
    engine::TweenHandle m_titleTween;
    engine::TweenHandle m_punchTween;
    engine::TweenHandle m_hideTween;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
