/*
 * Builds the shop screen, fills it page by page from the item catalog and runs purchases, rewarded
 * videos and the turning preview. CreateAndShowPage is the centre: opening, tabs, arrows and a
 * random unlock all go through it, and it rebuilds the item buttons and refreshes the purchase
 * row, tabs, arrows and dots. The click blocker is the shared gate, raised during slides and
 * unlocks and tested by the click handlers through CanClick. Awake must build the tab contents
 * before ShowSequence can show a page. The preview container is created at the first opening,
 * switched off with the panel and destroyed with it.
 */
#include "game/Scene/MainScene/UI/ShopPanel.h"

#include "engine/automation/AutomationServer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/MoveFadeElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/InputControllers/SlideArea.h"
#include "game/Scene/MainScene/UI/ItemPreviewIcon.h"
#include "game/Scene/MainScene/UI/MainPanel.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainScene/UI/MoneyTopCanvas.h"
#include "game/Scene/MainScene/UI/PagePointManager.h"
#include "game/Scene/MainScene/UI/ShopPreviewContainer.h"
#include "game/Scene/MainScene/UI/ShopTabBtn.h"
#include "game/Scene/MainScene/UI/ShopTabContent.h"
#include "game/Scene/MainScene/UI/SkinBtn.h"
#include "game/Scene/MainSceneManager.h"
#include "game/UI/ClickBlocker.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UIParticleBurst.h"
#include "game/core/ApplicationConfig.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/GameSettings.h"
#include "game/core/UnlockableContentInfo.h"

#include <algorithm>

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Canvas units on the 1080 x 1920 reference: the preview and the tabs hang from the top of the safe
// area, the items and the purchase buttons stand on its bottom.
constexpr float kCardHeight = 420.0f;
constexpr float kCardTop = -365.0f;
constexpr float kPreviewSize = 420.0f;
// Centre of the tab bar. Create adds half of the bar's 170 height to get its top edge: -865 + 85 =
// -780.
constexpr float kTabsY = -865.0f;
constexpr float kTabStep = 238.0f;
constexpr Vector2 kGridBtnSize{160.0f, 160.0f};
// A 160 button plus a gap of 16. Five columns span 4 * 176 + 160 = 864, inside the 1000 wide
// parent.
constexpr float kGridStep = 176.0f;
// Centres of the grid's two rows and of the video row; the bottoms of the arrows and of the purchase
// buttons (elements pinned to the bottom stand on their position).
constexpr float kGridY = 614.0f;
constexpr Vector2 kBigBtnSize{430.0f, 160.0f};
constexpr float kBigRowY = 872.0f;
constexpr float kArrowsY = 300.0f;
constexpr float kPurchaseY = 40.0f;
// A finger slide over the whole window height turns the preview a full turn (SlideArea's delta is twice
// orthographicSize for that slide, times m_previewRotSensitivity degrees).
constexpr float kPreviewSlideScale = 180.0f;
constexpr float kFxFirstDelay = 0.3f;

// Decides whether pages get a video row; false until the application is initialized.
bool AdsEnabled() {
    return ApplicationManager::isInitialized() && ApplicationManager::config().application.enableAds;
}

// Catalog entry of a tab, or null when the index is out of range or the application is not
// initialized. Callers take null as "nothing to do".
const UnlockableContentInfo* InfoAt(int tab) {
    if (!ApplicationManager::isInitialized())
        return nullptr;
    const auto& infos = ApplicationManager::assets().unlockableContentInfoArray;
    if (tab < 0 || static_cast<size_t>(tab) >= infos.size())
        return nullptr;
    return &infos[static_cast<size_t>(tab)];
}

} // namespace

ShopPanel::ShopPanel() = default;
ShopPanel::~ShopPanel() = default;

// `position` is the index in the tab's whole list, not the slot on the page, so a name stays the
// same whichever page is open. Position 3 of the video list ends in "3Btn_RV".
std::string ShopPanel::SkinBtnName(int typeIndex, int position, bool videoRow) {
    return "Shop_" + std::string(SkinBtn::TypeName(static_cast<UnlockableContentType>(typeIndex))) +
           std::to_string(position) + "Btn" + (videoRow ? "_RV" : "");
}

void ShopPanel::RegisterAutomationState(engine::AutomationServer& server) {
    using Json = engine::AutomationServer::Json;
    // The callback captures no panel and looks the shop up at each query, so it holds no pointer
    // that could outlive the screen. The field is null while the shop is not shown.
    server.RegisterStateField("shop", [] {
        AUIManager* manager = AUIManager::current();
        ShopPanel* shop = manager ? manager->GetPanel<ShopPanel>() : nullptr;
        if (!shop || !shop->isShown() || !ApplicationManager::isInitialized())
            return Json(nullptr);
        Json state = Json::object();
        state["tab"] =
            std::string(SkinBtn::TypeName(static_cast<UnlockableContentType>(shop->m_currentTabIndex)));
        state["page"] = shop->m_currentPageIndex;
        state["pageCount"] = shop->m_currentTabPageCount;
        // m_currentPrice keeps its last value when the purchase button is hidden, so the button's
        // state decides whether a price is reported.
        state["price"] =
            shop->m_randomBuyBtn->gameObject().activeSelf() ? Json(shop->m_currentPrice) : Json(nullptr);
        state["canClick"] = shop->CanClick();
        Json buttons = Json::array();
        // Follows the order in which CreateAndShowPage adds the buttons: the video row first, then
        // the grid row by row.
        for (const SkinBtn* button : shop->m_skinBtns) {
            Json entry = Json::object();
            entry["name"] = button->gameObject().name();
            entry["item"] = button->m_itemIndex;
            entry["owned"] = button->IsOwned();
            entry["equipped"] = button->IsEquipped();
            entry["claimType"] = static_cast<int32_t>(button->m_claimType);
            buttons.push_back(std::move(entry));
        }
        state["buttons"] = std::move(buttons);
        return state;
    });
}

ShopPanel* ShopPanel::Create(RectTransform& layer) {
    RectTransform* screen =
        ScreenBuilder::Panel(layer, "ShopPanel", UIFactory::kBlue, "SHOP", UIFactory::kPink);
    std::vector<engine::MoveFadeElement*> containers;
    RectTransform* top = ScreenBuilder::SlidingContainer("TopContainer", screen, {0.0f, 900.0f}, containers);
    RectTransform* bottom =
        ScreenBuilder::SlidingContainer("BottomContainer", screen, {0.0f, -1300.0f}, containers);
    auto* panel = screen->gameObject().AddComponent<ShopPanel>();

    // The preview: a lit stage card with rays of light behind the turning item, and the finger's area.
    engine::Image* stageCard = UIFactory::Card("PreviewCard", top, {0.5f, 1.0f}, {0.0f, kCardTop},
                                               {960.0f, kCardHeight}, Color::FromHex(UIFactory::kSky));
    stageCard->SetCornerRadius(64.0f);
    RectTransform* stage = &stageCard->rectTransform();
    // Kept inside the card.
    ScreenBuilder::SpinningRays(*stage, {0.0f, 0.0f}, kCardHeight - 30.0f, {1.0f, 1.0f, 1.0f, 0.4f});
    engine::Image* icon = UIFactory::Image("PreviewIcon", stage, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f},
                                           {1.0f, 1.0f, 1.0f, 1.0f});
    icon->SetSprite(engine::IconFactory::Get(engine::Icon::Star));
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    panel->m_previewIcon = icon;
    panel->m_rawImgTfm =
        UIFactory::Rect("Preview", stage, {0.5f, 0.5f}, {0.0f, 0.0f}, {kPreviewSize, kPreviewSize})
            ->gameObject()
            .AddComponent<engine::RawImage>();
    panel->m_rawImgTfm->SetRaycastTarget(false);
    // The icon stands in until UpdatePreviewImage gets a texture id other than 0.
    panel->m_rawImgTfm->gameObject().SetActive(false);
    UIParticleBurst::Look equipBurst;
    equipBurst.count = 12;
    equipBurst.distance = 330.0f;
    equipBurst.size = 60.0f;
    panel->m_equipPS = UIParticleBurst::Create(stage, equipBurst);
    panel->m_slideAreaPreview = SlideArea::Create("PreviewSlideArea", &stage->transform());
    // Vertical movement is needed too, because UpdatePreviewRotation adds both axes into one turn.
    panel->m_slideAreaPreview->horizontalOnly = false;
    panel->m_slideAreaPreview->orthographicSize = kPreviewSlideScale;

    // The tab bar; the tabs themselves come from the catalog when the panel wakes.
    panel->m_tabBtnParent =
        UIFactory::Rect("Tabs", top, {0.5f, 1.0f}, {0.0f, kTabsY + 85.0f}, {1000.0f, 170.0f});
    // A plain card and not a ShopTabBtn: it is not in m_tabBtns, has no click handler and matches
    // no catalog entry. BuildTabContents moves it behind the last real tab.
    engine::Image* soon = UIFactory::Card("ComingSoonTab", panel->m_tabBtnParent, {0.5f, 0.5f}, {0.0f, 0.0f},
                                          ShopTabBtn::kSize * 0.92f, Color::FromHex(0x9AA4C8));
    UIFactory::Label(&soon->rectTransform(), "SOON", 50.0f);
    panel->m_comingSoonTab = &soon->gameObject();

    // The page: a row of two video items, the grid, the arrows and dots, the purchase buttons.
    RectTransform* bigLine =
        UIFactory::Rect("BigSkinBtnLine", bottom, {0.5f, 0.0f}, {0.0f, kBigRowY - 100.0f}, {1000.0f, 200.0f});
    panel->m_bigSkinBtnLineContainer = &bigLine->gameObject();
    panel->m_RVSkinBtnParent = UIFactory::Stretch("RVSkinBtns", bigLine);
    // Elements pinned to the bottom stand on their position, so half the height is taken off the
    // wanted centre: 614 - 200 = 414, and a height of 400 puts the centre back at 614. The video
    // row does the same with 872 - 100.
    panel->m_gridSkinBtnParent =
        UIFactory::Rect("GridSkinBtns", bottom, {0.5f, 0.0f}, {0.0f, kGridY - 200.0f}, {1000.0f, 400.0f});
    panel->m_pagePointManager = PagePointManager::Create(bottom, {0.5f, 0.0f}, {0.0f, kArrowsY + 35.0f});

    PushButton::Look arrow;
    arrow.size = {130.0f, 130.0f};
    arrow.iconOnly = true;
    arrow.color = UIFactory::kYellow;
    arrow.icon = engine::Icon::ArrowLeft;
    panel->m_leftArrowBtn =
        PushButton::Create("ShopPanel_leftArrowBtn", bottom, {0.5f, 0.0f}, {-300.0f, kArrowsY}, arrow);
    // Both arrows share one look, so the picture must change before the second Create.
    arrow.icon = engine::Icon::ArrowRight;
    panel->m_rightArrowBtn =
        PushButton::Create("ShopPanel_rightArrowBtn", bottom, {0.5f, 0.0f}, {300.0f, kArrowsY}, arrow);

    PushButton::Look buy;
    buy.label = "0";
    buy.color = UIFactory::kGreen;
    buy.size = {520.0f, 180.0f};
    buy.fontSize = 88.0f;
    buy.icon = engine::Icon::Gem;
    buy.clickParticles = true;
    // The type at the end of the name is only a starting value; UpdateRndBtnStatus renames the
    // button for the current tab and replaces the "0" with the price.
    panel->m_randomBuyBtn = PushButton::Create(std::string(kRandomBuyPrefix) + "ToothBrush", bottom,
                                               {0.5f, 0.0f}, {0.0f, kPurchaseY}, buy);
    engine::Text* buyCaption = UIFactory::Label(
        "Caption", panel->m_randomBuyBtn->gameObject().GetComponent<RectTransform>(), {0.5f, 1.0f},
        {0.0f, 44.0f}, {520.0f, 60.0f}, "RANDOM UNLOCK", 46.0f, Color::FromHex(UIFactory::kCream));
    buyCaption->SetRaycastTarget(false);
    PushButton::Look free;
    free.label = "+0";
    free.color = UIFactory::kOrange;
    free.size = {330.0f, 150.0f};
    free.fontSize = 70.0f;
    free.icon = engine::Icon::Video;
    panel->m_freeMoneyRVBtn =
        PushButton::Create("ShopPanel_freeMoneyRVBtn", bottom, {0.5f, 0.0f}, {300.0f, kPurchaseY}, free);
    panel->m_freeMoneyRVBtn->SetAdButton(true);
    panel->m_freeMoneyRVBtn->SetBouncing(true);

    panel->m_homeBtn = ScreenBuilder::BackButton(*screen, "ShopPanel_homeBtn");
    panel->SetBackButton(panel->m_homeBtn);
    // SlidingContainer has collected the top and bottom containers in this list; the show and hide
    // sequences move them together.
    panel->m_containerMoveArray = std::move(containers);
    panel->transition().SetMotion(ScreenTransition::SheetMotion());
    panel->SetBlockClickGO(ClickBlocker::Create(*screen));
    return panel;
}

void ShopPanel::Awake() {
    AUIPanel::Awake();
    m_subscriptions += m_leftArrowBtn->onClick.Connect<&ShopPanel::OnClickLeftArrow>(this);
    m_subscriptions += m_rightArrowBtn->onClick.Connect<&ShopPanel::OnClickRightArrow>(this);
    m_subscriptions += m_randomBuyBtn->onClick.Connect<&ShopPanel::OnClickRandomUnlock>(this);
    m_subscriptions += m_freeMoneyRVBtn->onClick.Connect<&ShopPanel::OnClickFreeMoney>(this);
    // These events belong to the classes, not to single buttons or data objects. One subscription
    // therefore also covers the item buttons that are created later for each page.
    m_subscriptions += SkinBtn::SetCanClickAction.Connect<&ShopPanel::SetCanClick>(this);
    m_subscriptions += SkinBtn::OnClickFxSkinBtn.Connect<&ShopPanel::OnClickFxSkinBtn>(this);
    m_subscriptions +=
        GameDatas::onEquipUnlockableContent.Connect<&ShopPanel::OnEquipUpdateInstantiatedPreviewItem>(this);
    // The same setting is paid out in OnClickFreeMoney, so the label and the reward agree.
    m_freeMoneyRVBtn->SetText("+" + std::to_string(ApplicationManager::gameSettings().softGainWithFreeRV));
    BuildTabContents();
    m_currentTabIndex = 0;
    m_currentPageIndex = 0;
    // A duration of zero puts the containers in their hidden place at once, ready for the first
    // slide-in.
    for (engine::MoveFadeElement* container : m_containerMoveArray)
        container->Hide(0.0f);
}

void ShopPanel::OnDestroy() {
    // The container is created on its own and not under this panel's screen, so it is destroyed
    // explicitly here.
    if (m_shopPreviewContainer)
        engine::Destroy(&m_shopPreviewContainer->gameObject());
    m_shopPreviewContainer = nullptr;
    AUIPanel::OnDestroy();
}

// Makes one content list and one tab per catalog entry. The loop index serves as the tab's type
// index, the index into m_shopTabContentArray and the argument of InfoAt, so all three must keep
// catalog order.
void ShopPanel::BuildTabContents() {
    m_shopTabContentArray.clear();
    if (!ApplicationManager::isInitialized())
        return;
    const auto& infos = ApplicationManager::assets().unlockableContentInfoArray;
    for (size_t i = 0; i < infos.size(); ++i) {
        const UnlockableContentInfo& info = infos[i];
        m_shopTabContentArray.push_back(ShopTabContent::Build(info, m_btnCountPerPage));
        // The first item lends the tab its picture and tint; an empty category passes null.
        const UnlockableContent* first =
            info.unlockableContentArray.empty() ? nullptr : &info.unlockableContentArray.front();
        ShopTabBtn* tab = ShopTabBtn::Create(
            "ShopPanel_tabBtn_" + std::string(SkinBtn::TypeName(info.unlockableContentType)), m_tabBtnParent,
            static_cast<int>(i), ItemPreviewIcon::IconOf(first), ItemPreviewIcon::TintOf(first));
        m_subscriptions += tab->onClick.Connect<&ShopPanel::OnClickTabBtn>(this);
        m_tabBtns.push_back(tab);
    }
    // Tabs in catalog order, the coming-soon tab last.
    const float start = -0.5f * kTabStep * static_cast<float>(m_tabBtns.size());
    // The real tabs and the coming-soon tab are centred together. With three tabs, start is -0.5 *
    // 238 * 3 = -357, the tabs stand at -357, -119 and 119, and the last card at 357.
    for (size_t i = 0; i < m_tabBtns.size(); ++i)
        m_tabBtns[i]->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition(
            {start + kTabStep * static_cast<float>(i), 0.0f});
    m_comingSoonTab->GetComponent<RectTransform>()->SetAnchoredPosition(
        {start + kTabStep * static_cast<float>(m_tabBtns.size()), 0.0f});
}

void ShopPanel::OnEnable() {
    AUIPanel::OnEnable();
    if (UIManager() && UIManager()->GetTopCanvas<MoneyTopCanvas>())
        UIManager()->ShowTopCanvas<MoneyTopCanvas>();
    m_leaving = false;
    m_readyToLeave = false;
    // Created once and kept between openings. It has to be active before ShowSequence moves its
    // camera and shows an item.
    if (!m_shopPreviewContainer)
        m_shopPreviewContainer = ShopPreviewContainer::Create();
    m_shopPreviewContainer->gameObject().SetActive(true);
    // A sequence left from an earlier opening must not lift the veil or leave the panel during
    // this one.
    StopSequence(m_showHideSequence);
    m_showHideSequence = StartSequence(ShowSequence());
}

void ShopPanel::OnDisable() {
    if (m_shopPreviewContainer) {
        m_shopPreviewContainer->Clear();
        m_shopPreviewContainer->gameObject().SetActive(false);
    }
    DestroySkinBtns();
    // Stopped sequences do not reach their last lines, so the flags and the click blocker they
    // would have reset are put back by hand below. A stale m_fxRunning would keep the effect
    // preview from starting at the next opening.
    StopAllSequences();
    m_fxRunning = false;
    m_leaving = false;
    m_readyToLeave = false;
    ClickBlocker::SetActive(m_blockClickGO, false);
    AUIPanel::OnDisable();
}

engine::Sequence ShopPanel::ShowSequence() {
    if (m_shopPreviewContainer)
        m_shopPreviewContainer->MoveCameraTo(m_currentTabIndex, true);
    for (engine::MoveFadeElement* container : m_containerMoveArray) {
        // Hiding at once before showing makes the slide start from the hidden place wherever the
        // container was left.
        container->Hide(0.0f);
        container->Show(m_showDuration);
    }
    // CreateAndShowPage ends the click block itself, so the veil must be raised after this call
    // and not before it.
    CreateAndShowPage(m_currentTabIndex, m_currentPageIndex);
    // The veil stays up while the page slides in.
    SetCanClick(false);
    co_await engine::Seconds(m_showDuration);
    SetCanClick(true);
}

// Leaving takes two steps. The first call starts the slide-out and answers false; once
// HideSequence has set m_readyToLeave, a call answers true. Further calls during the slide change
// nothing, because m_leaving is set.
bool ShopPanel::OnBackAction() {
    if (m_readyToLeave)
        return true;
    // Nothing leaves in the middle of a purchase, a video or an unlock.
    if (!m_leaving && CanClick()) {
        StopSequence(m_showHideSequence);
        m_showHideSequence = StartSequence(HideSequence());
    }
    return false;
}

engine::Sequence ShopPanel::HideSequence() {
    m_leaving = true;
    onQuitPanel.Raise();
    SetCanClick(false);
    for (engine::MoveFadeElement* container : m_containerMoveArray)
        container->Hide(m_hideDuration);
    co_await engine::Seconds(m_hideDuration);
    // Must be set before Back, so that OnBackAction agrees to leave when it is asked again.
    m_readyToLeave = true;
    AUIManager* manager = UIManager();
    if (manager)
        manager->Back(true);
    // Uses the manager pointer read before Back, since this panel may already be disabled here.
    // The home panel's badge is refreshed after the purchases made in the shop.
    if (manager)
        if (auto* home = manager->GetPanel<MainPanel>())
            home->RefreshShopBadge();
}

void ShopPanel::SetCanClick(bool canClick) {
    // The blocker is the inverse of the permission: active means that clicks are stopped.
    ClickBlocker::SetActive(m_blockClickGO, !canClick);
}

bool ShopPanel::TabIsOnCharacter(int tab) const {
    const UnlockableContentInfo* info = InfoAt(tab);
    return info &&
           info->unlockableContentInstantiationType == UnlockableContentInstantiationType::ON_CHARACTER;
}

bool ShopPanel::CurrentTabIsFx() const {
    const UnlockableContentInfo* info = InfoAt(m_currentTabIndex);
    return info && info->unlockableContentInstantiationType == UnlockableContentInstantiationType::FX;
}

void ShopPanel::DestroySkinBtns() {
    for (SkinBtn* button : m_skinBtns) {
        // Off at once, gone at the end of the frame.
        button->gameObject().SetActive(false);
        engine::Destroy(&button->gameObject());
    }
    // Emptied at once, so no later search or query meets a button that is waiting to be destroyed.
    m_skinBtns.clear();
}

// Buttons have to be created through here: m_skinBtns is what DestroySkinBtns clears, what a
// random unlock searches and what the automation state lists.
SkinBtn* ShopPanel::AddSkinBtn(const UnlockableContent* content, RectTransform* parent, Vector2 position,
                               Vector2 size, const std::string& name) {
    SkinBtn* button = SkinBtn::Create(name, parent, {0.5f, 0.5f}, position, size);
    button->SetButtonInfo(content, MainSceneUIManager::Of(*this), this);
    m_skinBtns.push_back(button);
    return button;
}

void ShopPanel::CreateAndShowPage(int tabIndex, int pageIndex) {
    // An index without a content list leaves the page on screen as it is.
    if (tabIndex < 0 || static_cast<size_t>(tabIndex) >= m_shopTabContentArray.size())
        return;
    const ShopTabContent& tab = m_shopTabContentArray[static_cast<size_t>(tabIndex)];
    m_currentTabIndex = tabIndex;
    m_currentTabPageCount = tab.pageCount;
    // Requests past either end land on the nearest page: page 7 of 3 opens index 2. std::clamp
    // needs a page count of at least 1.
    m_currentPageIndex = std::clamp(pageIndex, 0, tab.pageCount - 1);
    m_currentBlocRotTimer = 0.0f;
    // Reads m_currentTabIndex, so it has to come after the assignment above.
    ResetPreviewRotAndActiveGOs();
    SetCanClick(true);

    DestroySkinBtns();
    const size_t page = static_cast<size_t>(m_currentPageIndex);
    // Each page takes two video items, so page 1 needs more than two in the list. Without ads, or
    // when the video list has run out, the whole row is hidden.
    const bool videoRow = AdsEnabled() && tab.m_RV_Assets.size() > 2 * page;
    m_bigSkinBtnLineContainer->SetActive(videoRow);
    if (videoRow) {
        // With three video items, page 0 shows items 0 and 1 at x -235 and 235, which leaves 40
        // between the 430 wide buttons. On page 1 the end is min(3, 4) = 3, so item 2 stands alone
        // at 0.
        const size_t end = std::min(tab.m_RV_Assets.size(), 2 * page + 2);
        for (size_t i = 2 * page; i < end; ++i) {
            // Side by side, or one alone in the middle.
            const float x =
                end - 2 * page == 1 ? 0.0f : (i % 2 == 0 ? -0.5f : 0.5f) * (kBigBtnSize.x + 40.0f);
            AddSkinBtn(tab.m_RV_Assets[i], m_RVSkinBtnParent, {x, 0.0f}, kBigBtnSize,
                       SkinBtnName(tabIndex, static_cast<int>(i), true));
        }
    }
    const size_t perPage = static_cast<size_t>(m_btnCountPerPage);
    // False when the video list has more pages than the classic list; such a page keeps an empty
    // grid.
    if (tab.m_classic_Assets.size() > perPage * page) {
        const size_t end = std::min(tab.m_classic_Assets.size(), perPage * page + perPage);
        constexpr size_t kColumns = 5;
        for (size_t i = perPage * page; i < end; ++i) {
            const size_t slot = i - perPage * page;
            // Columns run from -2 to 2 around the middle. Slot 8 falls in column 8 % 5 - 2 = 1 and
            // row 8 / 5 = 1, so it stands at x 176 and y 88 - 176 = -88.
            const float column = static_cast<float>(slot % kColumns) - 2.0f;
            const float row = static_cast<float>(slot / kColumns);
            AddSkinBtn(tab.m_classic_Assets[i], m_gridSkinBtnParent,
                       {column * kGridStep, kGridStep * 0.5f - row * kGridStep}, kGridBtnSize,
                       SkinBtnName(tabIndex, static_cast<int>(i), false));
        }
    }

    UpdateRndBtnStatus();
    for (ShopTabBtn* tabBtn : m_tabBtns)
        tabBtn->SetCurrent(tabBtn->m_typeIndex == tabIndex);
    // Pages do not wrap around: each arrow disappears at its end, and a single page shows neither.
    m_leftArrowBtn->gameObject().SetActive(m_currentPageIndex > 0);
    m_rightArrowBtn->gameObject().SetActive(m_currentPageIndex < m_currentTabPageCount - 1);
    m_pagePointManager->SetPageCount(m_currentTabPageCount);
    m_pagePointManager->SetPageIndex(m_currentPageIndex);
}

void ShopPanel::UpdateRndBtnStatus() {
    const UnlockableContentInfo* info = InfoAt(m_currentTabIndex);
    if (!info)
        return;
    GameDatas& datas = ApplicationManager::datas();
    const UnlockableContentType type = info->unlockableContentType;
    // With no random item left in this category there is nothing to save up for, so the video
    // offer disappears with the purchase button.
    if (datas.RandomUnlockableContentRemainingCount(type) <= 0) {
        m_randomBuyBtn->gameObject().SetActive(false);
        m_freeMoneyRVBtn->gameObject().SetActive(false);
        return;
    }
    m_randomBuyBtn->gameObject().SetName(std::string(kRandomBuyPrefix) +
                                         std::string(SkinBtn::TypeName(type)));
    m_currentPrice = datas.GetContentCurrentPrice(type);
    m_randomBuyBtn->SetText(std::to_string(m_currentPrice));
    m_randomBuyBtn->gameObject().SetActive(true);
    // The balance is unsigned: a price never exceeds what a large balance covers.
    const bool affordable =
        m_currentPrice <= 0 || datas.softCurrency() >= static_cast<uint64_t>(m_currentPrice);
    // A price of zero or less counts as affordable before the cast, because a negative number
    // turned into uint64_t would become huge.
    m_randomBuyBtn->SetIsInteractable(affordable);
    m_freeMoneyRVBtn->gameObject().SetActive(!affordable);
    // Side by side when both show, the purchase alone in the middle.
    m_randomBuyBtn->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition(
        {affordable ? 0.0f : -190.0f, kPurchaseY});
    // Side by side, the 520 wide purchase button at -190 ends at x 70 and the 330 wide video
    // button at 290 begins at 125.
    m_freeMoneyRVBtn->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({290.0f, kPurchaseY});
}

void ShopPanel::OnClickTabBtn(int typeIndex) {
    if (!CanClick())
        return;
    // Has to be worked out before CreateAndShowPage, which replaces m_currentTabIndex with the
    // clicked tab. The camera jumps only when both tabs show items on the character.
    const bool instant = TabIsOnCharacter(typeIndex) && TabIsOnCharacter(m_currentTabIndex);
    CreateAndShowPage(typeIndex, 0);
    if (m_shopPreviewContainer)
        m_shopPreviewContainer->MoveCameraTo(typeIndex, instant);
}

void ShopPanel::OnClickLeftArrow() {
    // The index is tested here as well as through the arrow's visibility, so a late click cannot
    // ask for a page before the first.
    if (CanClick() && m_currentPageIndex > 0)
        CreateAndShowPage(m_currentTabIndex, m_currentPageIndex - 1);
}

void ShopPanel::OnClickRightArrow() {
    if (CanClick() && m_currentPageIndex < m_currentTabPageCount - 1)
        CreateAndShowPage(m_currentTabIndex, m_currentPageIndex + 1);
}

// The order matters: the remaining count is checked first, the price is read again, the money is
// taken, and only then is an item drawn. After that the page holding the item is opened and its
// button plays the unlock.
void ShopPanel::OnClickRandomUnlock() {
    const UnlockableContentInfo* info = InfoAt(m_currentTabIndex);
    if (!info || !CanClick() || m_leaving)
        return;
    GameDatas& datas = ApplicationManager::datas();
    const UnlockableContentType type = info->unlockableContentType;
    // Nothing left to buy: nothing is paid.
    if (datas.RandomUnlockableContentRemainingCount(type) <= 0) {
        UpdateRndBtnStatus();
        return;
    }
    m_currentPrice = datas.GetContentCurrentPrice(type);
    // A negative price is raised to 0 before the cast to unsigned. When the spend is refused, the
    // money display shakes and nothing is unlocked.
    if (!ApplicationManager::TrySpend(static_cast<uint64_t>(std::max(m_currentPrice, 0)))) {
        if (UIManager())
            if (auto* money = UIManager()->GetTopCanvas<MoneyTopCanvas>())
                money->ShakeSoftDisplay();
        UpdateRndBtnStatus();
        return;
    }
    SetCanClick(false);
    const UnlockableContent* item = datas.UnlockRandomUnlockableContent(type, 0);
    const ShopTabContent& tab = m_shopTabContentArray[static_cast<size_t>(m_currentTabIndex)];
    const int position = tab.ClassicPosition(item);
    if (position < 0) {
        engine::Log::Error("unlockedItem not found in shop's custom lists");
        SetCanClick(true);
        UpdateRndBtnStatus();
        return;
    }
    // Opens the page that holds the item: with 10 buttons per page, position 23 gives page 2. The
    // lower bound of 1 avoids a division by zero. This call also lifts the click block, so
    // blocking during the unlock effect has to come from the button through
    // SkinBtn::SetCanClickAction.
    CreateAndShowPage(m_currentTabIndex, position / std::max(m_btnCountPerPage, 1));
    // The search must follow CreateAndShowPage, which has just replaced the buttons. It compares
    // content pointers, so names and positions play no part.
    auto found = std::find_if(m_skinBtns.begin(), m_skinBtns.end(),
                              [item](const SkinBtn* button) { return button->m_content == item; });
    if (found != m_skinBtns.end())
        (*found)->UnlockFxAndEquipNewItem();
    else
        engine::Log::Error("item not found in page");
    UpdateRndBtnStatus();
}

void ShopPanel::OnClickFreeMoney() {
    if (!CanClick())
        return;
    // Only the main scene's manager can show the video here; under another manager the click does
    // nothing.
    auto* sceneManager = dynamic_cast<MainSceneManager*>(ApplicationManager::currentSceneManager);
    if (!sceneManager)
        return;
    // The result can arrive after the panel is gone. The handle then yields null, so the reward is
    // still paid and only the button refresh is skipped.
    engine::Handle<ShopPanel> self(this);
    sceneManager->ShowRewardedVideo(
        [self](RewardedVideoEvent result) {
            // Every result other than Rewarded ends here without payment.
            if (result != RewardedVideoEvent::Rewarded)
                return;
            ApplicationManager::AddSoftCurrency(ApplicationManager::gameSettings().softGainWithFreeRV);
            if (ShopPanel* panel = self.Get())
                panel->UpdateRndBtnStatus();
        },
        kFreeMoneyRewardedVideoLocation);
}

// The preview shows the tab's worn item: the brush for the brush tab, the cannon worn, the head worn
// last for the heads.
void ShopPanel::ResetPreviewRotAndActiveGOs() {
    if (!m_shopPreviewContainer || !ApplicationManager::isInitialized())
        return;
    const UnlockableContentInfo* info = InfoAt(m_currentTabIndex);
    if (!info)
        return;
    m_currentRotTfm = m_shopPreviewContainer->rotatingRoot();
    GameDatas& datas = ApplicationManager::datas();
    const UnlockableContentType type = info->unlockableContentType;
    const UnlockableContent* worn = nullptr;
    // Several items can be worn at once in such a category; the last entry of the list is the one
    // previewed.
    if (info->allowMultiEquip) {
        const UnlockableMultiContentData* multi = datas.GetMultiContentData(type);
        if (multi && !multi->currentlyEquippedMultiContentIDList.empty())
            worn = datas.GetUnlockableContent(type, multi->currentlyEquippedMultiContentIDList.back());
    } else {
        worn = datas.GetCurrentUnlockableContent(type);
    }
    // With nothing worn, the first catalog item stands in. An empty category leaves null.
    if (!worn && !info->unlockableContentArray.empty())
        worn = &info->unlockableContentArray.front();
    // Effects are replayed by a sequence instead of being shown once. A sequence already running
    // picks up the new m_currentSelectedFx at its next spawn, so a second one is not started.
    if (info->unlockableContentInstantiationType == UnlockableContentInstantiationType::FX) {
        m_currentSelectedFx = worn;
        if (!m_fxRunning)
            StartSequence(FxPreviewSequence());
        return;
    }
    // Turning pages within a tab keeps the same item, which is then not built again.
    if (m_shopPreviewContainer->shownContent() != worn)
        m_shopPreviewContainer->ShowItem(worn);
}

void ShopPanel::OnEquipUpdateInstantiatedPreviewItem(const UnlockableContent* content, bool playFX) {
    // The event is shared by the whole game, so it also arrives while the shop is closed.
    if (!isActiveAndEnabled() || !content || !m_shopPreviewContainer)
        return;
    const UnlockableContentInfo* info = InfoAt(m_currentTabIndex);
    // Equipping an item of another category must not replace what this tab previews.
    if (!info || info->unlockableContentType != content->unlockableContentType)
        return;
    if (info->unlockableContentInstantiationType == UnlockableContentInstantiationType::FX) {
        m_currentSelectedFx = content;
        // Starts the replay if it is idle; otherwise the zeroed timer makes the running sequence
        // spawn the new effect on its next pass.
        if (!m_fxRunning)
            StartSequence(FxPreviewSequence());
        else
            m_fxTimer = 0.0f;
        return;
    }
    m_shopPreviewContainer->ShowItem(content);
    if (playFX && m_equipPS)
        m_equipPS->Play();
}

void ShopPanel::OnClickFxSkinBtn() {
    // The loop in FxPreviewSequence takes a timer at zero as due, so the effect plays again
    // without waiting out the interval.
    m_fxTimer = 0.0f;
}

engine::Sequence ShopPanel::FxPreviewSequence() {
    // Marks the one running replay. Callers test this flag before starting another, as two loops
    // would share and count down the same timer.
    m_fxRunning = true;
    co_await engine::Seconds(kFxFirstDelay);
    // m_previewFxSpawnFrq is used as the seconds between two effects. Without a click, the first
    // one therefore comes about 0.3 s plus one interval after the start.
    m_fxTimer = m_previewFxSpawnFrq;
    // The replay ends by itself once the player moves to a tab that shows no effects.
    while (CurrentTabIsFx() && isActiveAndEnabled()) {
        m_fxTimer -= engine::Time::DeltaTime();
        if (m_fxTimer <= 0.0f) {
            m_fxTimer = m_previewFxSpawnFrq;
            if (m_shopPreviewContainer)
                m_shopPreviewContainer->ShowItem(m_currentSelectedFx);
        }
        co_await engine::NextFrame();
    }
    m_fxRunning = false;
}

void ShopPanel::Update() {
    UpdatePreviewRotation();
    UpdatePreviewImage();
}

void ShopPanel::UpdatePreviewRotation() {
    // Null until ResetPreviewRotAndActiveGOs has found a preview and a catalog entry.
    if (!m_currentRotTfm)
        return;
    // A slide's last step may be published the frame the finger lifts.
    if (m_slideAreaPreview && (m_slideAreaPreview->isMoving() || m_slideAreaPreview->moved())) {
        // Both axes feed one turn around the world's vertical axis: a delta of (0.5, 0.25) turns
        // by -0.75 times the sensitivity, and equal movements in opposite directions cancel out.
        const Vector2 delta = m_slideAreaPreview->delta;
        const float yaw = -(delta.x + delta.y) * m_previewRotSensitivity;
        m_currentRotTfm->Rotate({0.0f, yaw, 0.0f}, engine::Space::World);
        // Set again on each sliding frame, so the automatic turn resumes m_autoRotDelay seconds
        // after the last one.
        m_currentBlocRotTimer = m_autoRotDelay;
        return;
    }
    // Zero or below means the item may turn by itself. CreateAndShowPage sets the timer to 0, so a
    // new page starts turning without the delay.
    m_currentBlocRotTimer -= engine::Time::DeltaTime();
    if (m_currentBlocRotTimer <= 0.0f)
        m_currentRotTfm->Rotate(m_previewRotationSpeed * engine::Time::DeltaTime(), engine::Space::Self);
}

// The 3D picture replaces the icon once the stage has drawn into it (never without GL).
void ShopPanel::UpdatePreviewImage() {
    // Id 0 stands for "no picture", also when there is no container. The image and the icon are
    // switched from the same test, so exactly one of them is on.
    const unsigned id = m_shopPreviewContainer ? m_shopPreviewContainer->textureId() : 0u;
    m_rawImgTfm->SetTextureId(id);
    m_rawImgTfm->gameObject().SetActive(id != 0);
    m_previewIcon->gameObject().SetActive(id == 0);
    // While the icon is in use it follows the shown item; with no item it keeps its last picture,
    // at first the star from Create.
    if (id == 0 && m_shopPreviewContainer && m_shopPreviewContainer->shownContent()) {
        const UnlockableContent* shown = m_shopPreviewContainer->shownContent();
        m_previewIcon->SetSprite(engine::IconFactory::Get(ItemPreviewIcon::IconOf(shown)));
        m_previewIcon->SetColor(ItemPreviewIcon::TintOf(shown));
    }
}

} // namespace game
