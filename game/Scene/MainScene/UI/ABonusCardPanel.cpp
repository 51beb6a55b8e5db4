/*
 * Shared base for panels on which the player picks one of three bonus cards: it builds the widgets
 * and supplies the steps of the flow. A choice is held in m_currentCardSelected; ZoomOnSelected
 * brings that card forward, OnCardZoomFinished shows the buttons, OnClickGet calls OnTake, and
 * Award and TakeAway hand out the reward and clear the card away. The click blocker is switched on
 * while a step runs and off when the player may act. BuildFrame has to run before Awake, which
 * connects to the buttons it creates.
 */
#include "game/Scene/MainScene/UI/ABonusCardPanel.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/RatingPrompt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/Scene/MainScene/UI/BonusCard.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainSceneManager.h"
#include "game/UI/ClickBlocker.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UIParticleBurst.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/core/UnlockableContent.h"

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr float kSlotSpacing = 340.0f;
constexpr float kSlotY = 40.0f;
constexpr Vector2 kBannerSize{900.0f, 150.0f};
constexpr float kBannerY = -400.0f;
constexpr Vector2 kZoomCentre{0.0f, 110.0f};
constexpr float kButtonGroupY = -470.0f;
// Added to the button group's resting y, so the group starts 300 units above its place and slides
// down.
constexpr float kGroupDrop = 300.0f;
constexpr float kFlyAwayY = 2200.0f;

} // namespace

RectTransform* ABonusCardPanel::Frame(RectTransform& layer, const std::string& name,
                                      const std::string& title) {
    return ScreenBuilder::Panel(layer, name, UIFactory::kPurple, title, UIFactory::kPink);
}

// Back to front: the banner, the three slots, the continue link, the zoom veil, the zoom centre, the
// button group, the click blocker.
void ABonusCardPanel::BuildFrame(RectTransform& screen, const std::string& name) {
    RectTransform* banner =
        UIFactory::Rect("BannerMask", &screen, {0.5f, 1.0f}, {0.0f, kBannerY}, kBannerSize);
    banner->gameObject().AddComponent<engine::RectMask>();
    m_bannerText = UIFactory::Label("Banner", banner, {0.5f, 0.5f}, {0.0f, 0.0f}, {kBannerSize.x, 150.0f},
                                    "PICK A CARD!", 96.0f, Color::FromHex(UIFactory::kYellow));
    m_bannerText->SetOutlineWidth(8.0f);
    m_bannerMaskRectTfm = banner;
    // Remembers the full size, because ResetToHidden collapses the banner's height to 0 and
    // GrowBanner animates back to this value.
    m_maskSizeDelta = banner->sizeDelta();

    // The offset (i - 1) x 340 puts the slots at x = -340, 0 and 340, centred on the screen.
    for (int i = 0; i < 3; ++i) {
        const auto index = static_cast<size_t>(i);
        RectTransform* slot =
            UIFactory::Rect("CardSlot" + std::to_string(i), &screen, {0.5f, 0.5f},
                            {static_cast<float>(i - 1) * kSlotSpacing, kSlotY}, {300.0f, 430.0f});
        m_bonusCardsRectArray[index] = slot;
        m_bonusCardArray[index] = BonusCard::Create(*slot, i, name);
    }

    // The continue link: a label without a button face.
    PushButton::Look linkLook;
    linkLook.size = {560.0f, 150.0f};
    linkLook.bounceOnClick = false;
    m_continueBtn =
        PushButton::Create(name + "_continueBtn", &screen, {0.5f, 0.0f}, {0.0f, 110.0f}, linkLook);
    // Only the face is switched off. The label below is added to the button object itself, so it
    // stays visible.
    if (engine::Transform* face = m_continueBtn->transform().Find("Visual"))
        face->gameObject().SetActive(false);
    m_continueBtnText = UIFactory::Label("Label", m_continueBtn->gameObject().GetComponent<RectTransform>(),
                                         {0.5f, 0.5f}, {0.0f, 0.0f}, linkLook.size, "CONTINUE", 80.0f);

    m_zoomModal = UIFactory::Backdrop("ZoomModal", &screen, UIFactory::Ink(0.72f));
    // The two veil colours differ only in alpha, so fading between them does not shift the hue.
    m_zoomModalColor = m_zoomModal->color();
    m_zoomModalClearColor = m_zoomModalColor;
    m_zoomModalClearColor.a = 0.0f;
    // Created after the veil, so a card moved under it is drawn in front of the darkened screen.
    m_zoomedCardParent = UIFactory::Rect("ZoomedCard", &screen, {0.5f, 0.5f}, kZoomCentre, {10.0f, 10.0f});

    UIParticleBurst::Look itemBurst;
    itemBurst.count = 14;
    itemBurst.distance = 480.0f;
    itemBurst.size = 70.0f;
    // OnCardZoomFinished indexes this array with the numeric value of ECardRewardType, so the
    // order here has to match that enum.
    m_revealPSArray[0] = UIParticleBurst::Create(m_zoomedCardParent, itemBurst);
    UIParticleBurst::Look gemBurst = itemBurst;
    gemBurst.icon = engine::Icon::Gem;
    gemBurst.color = {1.0f, 1.0f, 1.0f, 1.0f};
    m_revealPSArray[1] = UIParticleBurst::Create(m_zoomedCardParent, gemBurst);
    UIParticleBurst::Look claimBurst = gemBurst;
    claimBurst.count = 18;
    claimBurst.distance = 560.0f;
    m_claimPS = UIParticleBurst::Create(m_zoomedCardParent, claimBurst);

    // Under the zoomed card: the auto-equip toggle and the take button.
    RectTransform* group =
        UIFactory::Rect("ZoomButtons", &screen, {0.5f, 0.5f}, {0.0f, kButtonGroupY}, {600.0f, 360.0f});
    m_zoomBtnContainerRect = group;
    m_zoomBtnCanvasGroup = group->gameObject().AddComponent<engine::CanvasGroup>();
    // The resting place that the group slides back to each time it is shown.
    m_btnGroupPos = group->anchoredPosition();
    PushButton::Look equipLook;
    equipLook.label = "  EQUIP";
    equipLook.color = UIFactory::kPurple;
    equipLook.size = {380.0f, 120.0f};
    equipLook.fontSize = 56.0f;
    m_autoEquipBtn = PushButton::Create(name + "_autoEquipBtn", group, {0.5f, 1.0f}, {0.0f, 0.0f}, equipLook);
    RectTransform* equipRect = m_autoEquipBtn->gameObject().GetComponent<RectTransform>();
    engine::Image* tickBox = UIFactory::Image("TickBox", equipRect, {0.0f, 0.5f}, {22.0f, 4.0f},
                                              {80.0f, 80.0f}, Color::FromHex(UIFactory::kCream));
    tickBox->SetCornerRadius(18.0f);
    // The tick box and the tick lie on the button and must let clicks through to it.
    tickBox->SetRaycastTarget(false);
    engine::Image* tick = UIFactory::Image("Tick", &tickBox->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                                           {86.0f, 86.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    tick->SetSprite(engine::IconFactory::Get(engine::Icon::Check));
    tick->SetRaycastTarget(false);
    // The tick's active flag is itself the auto-equip setting: autoEquip() reads it and
    // OnClickAutoEquip flips it, with no separate bool to keep in step.
    m_autoEquipTickGO = &tick->gameObject();
    PushButton::Look getLook;
    getLook.label = "TAKE IT";
    getLook.color = UIFactory::kGreen;
    getLook.size = {520.0f, 190.0f};
    m_getBtn = PushButton::Create(name + "_getBtn", group, {0.5f, 0.0f}, {0.0f, 0.0f}, getLook);
    m_getBtn->SetBouncing(true);

    // Created last so that it lies over all the widgets above and can catch their clicks.
    SetBlockClickGO(ClickBlocker::Create(screen));
    SetBackButton(m_continueBtn);
}

void ABonusCardPanel::Awake() {
    AUIPanel::Awake();
    // This event is shared by the cards of all panels, so the handler has to work out whether the
    // call concerns this one.
    m_cardSubscriptions +=
        BonusCard::onCardZoomFinishedAction.Connect<&ABonusCardPanel::OnCardZoomFinished>(this);
    m_cardSubscriptions += m_getBtn->onClick.Connect<&ABonusCardPanel::OnClickGet>(this);
    m_cardSubscriptions += m_autoEquipBtn->onClick.Connect<&ABonusCardPanel::OnClickAutoEquip>(this);
}

void ABonusCardPanel::OnDisable() {
    // Stops the tweens so that none goes on changing widgets of a disabled panel.
    KillTweens();
    AUIPanel::OnDisable();
}

void ABonusCardPanel::KillTweens() {
    m_bannerTween.Kill();
    m_veilTween.Kill();
    m_cardMove.Kill();
    m_groupFade.Kill();
    m_groupMove.Kill();
    m_continueFade.Kill();
}

engine::Random& ABonusCardPanel::random() const {
    // Uses the generator given to the panel if there is one, otherwise the shared one.
    return m_random ? *m_random : engine::Random::Shared();
}

bool ABonusCardPanel::IsOwnCard(const BonusCard* card) const {
    for (const BonusCard* own : m_bonusCardArray)
        if (own == card)
            return true;
    return false;
}

BonusCard* ABonusCardPanel::selectedCard() const {
    // An index outside 0..2, such as the -1 set by ResetToHidden, means no card is chosen and
    // gives null.
    return m_currentCardSelected >= 0 && m_currentCardSelected < 3 ? card(m_currentCardSelected) : nullptr;
}

bool ABonusCardPanel::autoEquip() const {
    return m_autoEquipTickGO->activeSelf();
}

// Puts the widgets back to their state before the entrance. The tweens are stopped first, because
// a running one would overwrite the values set here.
void ABonusCardPanel::ResetToHidden() {
    KillTweens();
    m_zooming = false;
    m_leaving = false;
    m_ratingRequests = 0;
    // Keeps the width but sets the height to 0, so the mask hides the whole label.
    m_bannerMaskRectTfm->SetSizeDelta({m_maskSizeDelta.x, 0.0f});
    m_continueBtn->gameObject().SetActive(false);
    // Transparent, so that ShowContinueButton fades the text up from 0.
    m_continueBtnText->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    m_zoomModal->SetColor(m_zoomModalClearColor);
    m_zoomModal->gameObject().SetActive(false);
    m_zoomBtnCanvasGroup->SetAlpha(0.0f);
    m_zoomBtnContainerRect->gameObject().SetActive(false);
    m_currentCardSelected = -1;
    for (BonusCard* c : m_bonusCardArray)
        c->ClearReward();
}

void ABonusCardPanel::SetCanClick(bool canClick) {
    // The flag is inverted: the blocker is active while clicks are barred.
    ClickBlocker::SetActive(m_blockClickGO, !canClick);
}

void ABonusCardPanel::GrowBanner() {
    m_bannerTween =
        engine::UiTweens::Size(*m_bannerMaskRectTfm, m_maskSizeDelta, 1.5f).SetEase(engine::Ease::OutQuad);
}

void ABonusCardPanel::EnlargeBanner() {
    // A growth tween still running would fight over the same size. The new target is based on the
    // current height, so a full banner goes from 150 to 250 and one stopped at 90 goes to 190.
    m_bannerTween.Kill();
    const Vector2 size = m_bannerMaskRectTfm->sizeDelta() + Vector2{0.0f, 100.0f};
    m_bannerTween = engine::UiTweens::Size(*m_bannerMaskRectTfm, size, 0.4f).SetEase(engine::Ease::OutQuad);
}

void ABonusCardPanel::ShowContinueButton() {
    m_continueBtn->gameObject().SetActive(true);
    m_continueFade.Kill();
    m_continueFade = engine::UiTweens::Fade(*m_continueBtnText, 0.7f, 1.0f).SetEase(engine::Ease::Linear);
}

// Starts the zoom and returns at once. Clicks stay barred until OnCardZoomFinished, and m_zooming
// marks this panel as the one waiting for that event.
void ABonusCardPanel::ZoomOnSelected() {
    BonusCard* selected = selectedCard();
    if (!selected)
        return;
    SetCanClick(false);
    m_zooming = true;
    // ResetToHidden and TakeAway leave the veil inactive, so it has to be switched on for the fade
    // to be seen.
    m_zoomModal->gameObject().SetActive(true);
    m_veilTween.Kill();
    m_veilTween = engine::UiTweens::ToColor(*m_zoomModal, m_zoomModalColor, 0.5f);
    RectTransform* visual = selected->cardTfm();
    // Under the new parent the position (0, 0) is the zoom centre, which is where the tween below
    // takes the card.
    visual->transform().SetParent(&m_zoomedCardParent->transform(), true);
    m_cardMove.Kill();
    m_cardMove = engine::UiTweens::AnchorPos(*visual, {0.0f, 0.0f}, 1.0f).SetEase(engine::Ease::OutQuad);
    selected->Zoom();
}

void ABonusCardPanel::OnCardZoomFinished() {
    BonusCard* selected = selectedCard();
    // Ignores the shared event when this panel has no zoom running, has no chosen card or is not
    // shown.
    if (!m_zooming || !selected || !isShown())
        return;
    m_zooming = false;
    selected->HideVideoButton();
    SetCanClick(true);
    if (selected->rewardType) {
        if (UIParticleBurst* burst = m_revealPSArray[static_cast<size_t>(*selected->rewardType)])
            burst->Play();
    }
    // False for gems and also for a card without a reward, so the equip button appears only with
    // an item.
    const bool item = selected->rewardType == ECardRewardType::ITEM;
    m_autoEquipBtn->gameObject().SetActive(item);
    // Auto-equip is switched on again for each zoomed card, whatever the player chose last time.
    m_autoEquipTickGO->SetActive(true);
    m_zoomBtnContainerRect->gameObject().SetActive(true);
    m_groupFade.Kill();
    // ResetToHidden and TakeAway leave the group at alpha 0, so it has to be made opaque before it
    // slides in.
    m_zoomBtnCanvasGroup->SetAlpha(1.0f);
    m_zoomBtnContainerRect->SetAnchoredPosition(m_btnGroupPos + Vector2{0.0f, kGroupDrop});
    m_groupMove.Kill();
    m_groupMove = engine::UiTweens::AnchorPos(*m_zoomBtnContainerRect, m_btnGroupPos, 0.4f)
                      .SetEase(engine::Ease::OutQuad);
    selected->Bounce();
}

void ABonusCardPanel::OnClickAutoEquip() {
    if (!CanClick())
        return;
    m_autoEquipTickGO->SetActive(!autoEquip());
}

void ABonusCardPanel::OnClickGet() {
    BonusCard* selected = selectedCard();
    // A take counts only once the zoom has ended and the button group is showing.
    if (!CanClick() || !selected || m_zooming || !m_zoomBtnContainerRect->gameObject().activeSelf())
        return;
    // Barred before OnTake, so that a second press cannot take the same card again.
    SetCanClick(false);
    OnTake();
}

// Gives the card's reward to the player's data. It does nothing before the application manager is
// initialised, for a card without a reward, or for an item reward with no item set.
void ABonusCardPanel::Award(BonusCard& card) {
    if (!ApplicationManager::isInitialized() || !card.rewardType)
        return;
    if (*card.rewardType == ECardRewardType::GEMS) {
        // The check matters because of the cast: -1 would become 18446744073709551615.
        if (card.gemValue > 0)
            ApplicationManager::AddSoftCurrency(static_cast<uint64_t>(card.gemValue));
        return;
    }
    const UnlockableContent* item = card.unlockableContent;
    if (!item)
        return;
    GameDatas& datas = gameData();
    // The item is unlocked whether or not auto-equip is ticked; the tick only decides if it is
    // equipped as well.
    datas.UnlockContent(item);
    if (autoEquip()) {
        if (datas.TypeAllowMultiEquip(item->unlockableContentType))
            datas.EquipUnlockableMultiContent(item);
        else
            datas.SetCurrentUnlockableContent(item);
    }
}

// Plays the claim effects for 0.5 s, starts the exit tweens and returns 0.35 s later, about 0.85 s
// in all. The veil (0.5 s) and the card (0.6 s) are still moving then, so a caller must not take
// the end of the sequence for the end of the tweens.
engine::Sequence ABonusCardPanel::TakeAway() {
    SetCanClick(false);
    BonusCard* selected = selectedCard();
    if (selected)
        selected->Bounce();
    if (m_claimPS)
        m_claimPS->Play();
    co_await engine::Seconds(0.5f);

    m_veilTween.Kill();
    // The veil is deactivated only once it is fully clear, so it does not vanish abruptly.
    m_veilTween = engine::UiTweens::ToColor(*m_zoomModal, m_zoomModalClearColor, 0.5f).OnComplete([this] {
        m_zoomModal->gameObject().SetActive(false);
    });
    m_groupFade.Kill();
    m_groupFade = engine::UiTweens::Fade(*m_zoomBtnCanvasGroup, 0.0f, 0.2f)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([this] { m_zoomBtnContainerRect->gameObject().SetActive(false); });
    if (selected) {
        // The zoom's move tween drives the same position and must not compete with the flight.
        m_cardMove.Kill();
        m_cardMove =
            engine::UiTweens::AnchorPosY(*selected->cardTfm(), kFlyAwayY, 0.6f).SetEase(engine::Ease::InSine);
    }
    co_await engine::Seconds(0.35f);
}

void ABonusCardPanel::RequestRating() {
    // Nothing is asked up to and including level progression 3; the first request is possible at
    // 4.
    if (!ApplicationManager::isInitialized() || gameData().levelProgression() <= 3)
        return;
    // Counted before the prompt is looked up, so the count also rises when there is no prompt.
    ++m_ratingRequests;
    if (engine::RatingPrompt* prompt = ApplicationManager::ratingPrompt())
        prompt->Show();
}

void ABonusCardPanel::AskVideo(BonusCard& card) {
    // The cast gives null when there is no current scene manager or it is of another type, and
    // then no card is selected.
    auto* sceneManager = dynamic_cast<MainSceneManager*>(ApplicationManager::currentSceneManager);
    if (!sceneManager) {
        engine::Log::Warning("BonusCard: no main scene manager to show a rewarded video");
        return;
    }
    // Stored before the video is requested, because ZoomOnSelected reads it when the reward
    // arrives.
    m_currentCardSelected = card.m_btnIndex;
    // The callback may come after the panel is gone, so it holds a handle and checks it instead of
    // capturing `this`.
    engine::Handle<ABonusCardPanel> self(this);
    const bool started = sceneManager->ShowRewardedVideo(
        [self](RewardedVideoEvent result) {
            ABonusCardPanel* panel = self.Get();
            if (!panel)
                return;
            // A failure gives the clicks back and a reward starts the zoom, which bars them
            // itself; other results change nothing here.
            if (result == RewardedVideoEvent::Failed)
                panel->SetCanClick(true);
            else if (result == RewardedVideoEvent::Rewarded)
                panel->ZoomOnSelected();
        },
        "BonusCard Free RV");
    // If no video started, the panel stays usable and the player can choose again.
    if (started)
        SetCanClick(false);
}

void ABonusCardPanel::OnBackButtonPressed() {
    if (!CanClick())
        return;
    Leave();
}

void ABonusCardPanel::Leave() {
    // m_leaving stays set until ResetToHidden, so repeated calls ask the manager for the main menu
    // only once.
    if (m_leaving)
        return;
    m_leaving = true;
    SetCanClick(false);
    if (MainSceneUIManager* manager = MainSceneUIManager::Of(*this))
        manager->GoBackToMainMenu(*this);
}

} // namespace game
