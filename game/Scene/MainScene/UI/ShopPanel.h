// The shop, opened over the home screen: one tab per content type (toothbrushes, cannons, monster
// heads) and a coming-soon tab, a turning 3D preview of the item worn, and the tab's items on pages of
// ten grid buttons, with a row of two video items above the grid while adverts are on.
//
// Shop-claimed items are bought at random: the purchase button pays the tab's current price through
// ApplicationManager::TrySpend, a random locked Shop item of the tab is unlocked, its page shows and its
// button plays the unlock sequence, which equips it. The purchase button is interactable exactly when
// the balance covers the price; the free-gems video button shows exactly when it does not; neither shows
// when nothing is left to buy. Video items unlock one by one. Touching an owned item equips it, or
// toggles a head (one head always stays on). While a purchase, a video or an unlock runs, the click veil
// catches every touch.
//
// Leaving (home button or back key) raises onQuitPanel (the level swaps its heads), slides the page
// out, then the home screen comes back with its shop badge refreshed. Buttons are named for analytics:
// "Shop_" + type + position + "Btn", "..._RV" for the video row, "Shop_UnlockRndBtn_" + type.
#pragma once

#include "engine/core/Event.h"
#include "engine/sequence/Sequence.h"
#include "game/UI/AUIPanel.h"
#include "game/core/GameEvents.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AutomationServer;
class GameObject;
class Image;
class MoveFadeElement;
class RawImage;
class RectTransform;
class Transform;
} // namespace engine

namespace game {

class PagePointManager;
class ShopPreviewContainer;
class ShopTabContent;
class ShopTabBtn;
class SkinBtn;
class SlideArea;
class UIParticleBurst;
struct UnlockableContent;

class ShopPanel : public AUIPanel {
public:
    // Raised when the player leaves the shop (the level rebuilds its heads when the selection changed).
    static inline GameEvents::onQuitPanel onQuitPanel;

    static constexpr const char* kFreeMoneyRewardedVideoLocation = "RV_ItemUnlockPopup_ClaimItem";
    static constexpr const char* kRandomBuyPrefix = "Shop_UnlockRndBtn_";

    static ShopPanel* Create(engine::RectTransform& layer);
    // Out of line: the tab contents are only declared here, so the level that listens to onQuitPanel
    // includes nothing of the shop's parts.
    ShopPanel();
    ~ShopPanel() override;
    // "Shop_" + type + position + "Btn" (+ "_RV" for the video row).
    static std::string SkinBtnName(int typeIndex, int position, bool videoRow);

    // Adds the automation state field "shop" while the shop is shown (null otherwise): tab (type name),
    // page, pageCount, price (null when nothing is left to buy), canClick, and per shown item button its
    // name, item index, owned, equipped and claim type.
    static void RegisterAutomationState(engine::AutomationServer& server);

    // Tunables.
    int m_btnCountPerPage = 10;
    float m_showDuration = 0.4f;
    float m_hideDuration = 0.4f;
    float m_previewRotSensitivity = 1.0f;
    float m_autoRotDelay = 2.5f;
    float m_previewFxSpawnFrq = 2.0f;
    engine::Vector3 m_previewRotationSpeed{0.0f, 40.0f, 0.0f};

    // --- actions (the buttons call these; tests too) ---
    void OnClickTabBtn(int typeIndex);
    void OnClickLeftArrow();
    void OnClickRightArrow();
    void OnClickRandomUnlock();
    void OnClickFreeMoney();
    void CreateAndShowPage(int tabIndex, int pageIndex);
    void UpdateRndBtnStatus();

    // --- state ---
    int currentTabIndex() const { return m_currentTabIndex; }
    int currentPageIndex() const { return m_currentPageIndex; }
    int currentTabPageCount() const { return m_currentTabPageCount; }
    int32_t currentPrice() const { return m_currentPrice; }
    const std::vector<ShopTabContent>& tabContents() const { return m_shopTabContentArray; }
    const std::vector<SkinBtn*>& skinBtns() const { return m_skinBtns; }
    const std::vector<ShopTabBtn*>& tabBtns() const { return m_tabBtns; }
    PushButton* randomBuyBtn() const { return m_randomBuyBtn; }
    PushButton* freeMoneyRVBtn() const { return m_freeMoneyRVBtn; }
    PushButton* leftArrowBtn() const { return m_leftArrowBtn; }
    PushButton* rightArrowBtn() const { return m_rightArrowBtn; }
    engine::GameObject* bigSkinBtnLineContainer() const { return m_bigSkinBtnLineContainer; }
    PagePointManager* pagePointManager() const { return m_pagePointManager; }
    ShopPreviewContainer* previewContainer() const { return m_shopPreviewContainer; }
    SlideArea* slideAreaPreview() const { return m_slideAreaPreview; }
    engine::RawImage* previewImage() const { return m_rawImgTfm; }
    float previewIdleTimer() const { return m_currentBlocRotTimer; }
    bool leaving() const { return m_leaving; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    bool OnBackAction() override;

private:
    void BuildTabContents();
    void SetCanClick(bool canClick);
    void DestroySkinBtns();
    SkinBtn* AddSkinBtn(const UnlockableContent* content, engine::RectTransform* parent,
                        engine::Vector2 position, engine::Vector2 size, const std::string& name);
    void ResetPreviewRotAndActiveGOs();
    void OnEquipUpdateInstantiatedPreviewItem(const UnlockableContent* content, bool playFX);
    void OnClickFxSkinBtn();
    void UpdatePreviewRotation();
    void UpdatePreviewImage();
    bool CurrentTabIsFx() const;
    bool TabIsOnCharacter(int tab) const;
    engine::Sequence ShowSequence();
    engine::Sequence HideSequence();
    engine::Sequence FxPreviewSequence();

    // Authored.
    ShopPreviewContainer* m_shopPreviewContainer = nullptr;
    SlideArea* m_slideAreaPreview = nullptr;
    engine::RawImage* m_rawImgTfm = nullptr;
    engine::Image* m_previewIcon = nullptr;
    UIParticleBurst* m_equipPS = nullptr;
    engine::RectTransform* m_tabBtnParent = nullptr;
    engine::GameObject* m_comingSoonTab = nullptr;
    PagePointManager* m_pagePointManager = nullptr;
    PushButton* m_randomBuyBtn = nullptr;
    PushButton* m_freeMoneyRVBtn = nullptr;
    PushButton* m_leftArrowBtn = nullptr;
    PushButton* m_rightArrowBtn = nullptr;
    PushButton* m_homeBtn = nullptr;
    engine::GameObject* m_bigSkinBtnLineContainer = nullptr;
    engine::RectTransform* m_RVSkinBtnParent = nullptr;
    engine::RectTransform* m_gridSkinBtnParent = nullptr;
    std::vector<engine::MoveFadeElement*> m_containerMoveArray;

    // Run time.
    std::vector<ShopTabBtn*> m_tabBtns;
    std::vector<SkinBtn*> m_skinBtns;
    int m_currentTabIndex = 0;
    int m_currentPageIndex = 0;
    int m_currentTabPageCount = 1;
    int32_t m_currentPrice = 0;
    std::vector<ShopTabContent> m_shopTabContentArray;
    engine::Transform* m_currentRotTfm = nullptr;
    float m_currentBlocRotTimer = 0.0f;
    bool m_fxRunning = false;
    float m_fxTimer = 0.0f;
    const UnlockableContent* m_currentSelectedFx = nullptr;
    engine::SequenceHandle m_showHideSequence;
    bool m_leaving = false;
    bool m_readyToLeave = false;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
