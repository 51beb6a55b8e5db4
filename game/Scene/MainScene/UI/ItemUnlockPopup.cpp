/*
 * Shows one reward, either an unlockable item or a gem bonus, and hands it over when the player
 * claims it. Create builds all widgets for both cases once; OnEnable resets them and plays the
 * opening, and Init then picks the case, the claim button and the texts. A claim, direct or after
 * a rewarded video, goes through GetRewards, which changes the game data and calls HideAfter; its
 * sequence plays the closing and tells the base popup to hide. Init has to follow OnEnable, which
 * clears the pending refuse button that Init sets up. Between those steps Update sways the 3D item
 * and counts down to that button.
 */
#include "game/Scene/MainScene/UI/ItemUnlockPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/Scene/MainScene/UI/ItemPreviewIcon.h"
#include "game/Scene/MainScene/UI/ItemPreviewStage.h"
#include "game/Scene/MainScene/UI/MainSceneUIManager.h"
#include "game/Scene/MainSceneManager.h"
#include "game/UI/ClickBlocker.h"
#include "game/UI/CurrencyCounter.h"
#include "game/UI/PushButton.h"
#include "game/UI/ScreenBuilder.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UIParticleBurst.h"
#include "game/core/ApplicationConfig.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/core/GameSettings.h"
#include "game/core/UnlockableContent.h"

#include <cmath>

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr Vector2 kBoxSize{900.0f, 1180.0f};
// The 3D item's square sits inside its disc.
constexpr float kDiscSize = 400.0f;
// Shared by the halo, the item's disc and the gem row, so an item and a gem bonus appear in the
// same place on the card.
constexpr float kDiscY = 280.0f;
constexpr float kPreviewSize = 350.0f;
constexpr Vector2 kPreviewOffset{0.0f, 0.0f};
// Slightly smaller than the 400 wide disc, so the turning rays stay within its edge.
constexpr float kRaysSize = 390.0f;
// The model faces the player and sways a little either side, so it reads as 3D without turning away.
constexpr float kSwayDegrees = 22.0f;
// Radians per second inside the sine: one sway to both sides and back takes about 4.8 seconds.
constexpr float kSwaySpeed = 1.3f;

const GameSettings& Settings() {
    return ApplicationManager::gameSettings();
}

// The initialization test comes first so the config isn't read before the application manager is
// ready; until then the popup behaves as if ads were off and offers the plain claim.
bool AdsEnabled() {
    return ApplicationManager::isInitialized() && ApplicationManager::config().application.enableAds;
}

// The opening curve: a quick grow that overshoots a little and settles.
engine::AnimationCurve ShowCurve() {
    // The middle key reaches 1.08 at 70% of the duration, so the 900 wide box swells to 972 before
    // it settles at its own size.
    return engine::AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 2.6f}, {0.7f, 1.08f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

} // namespace

// These names become part of the buttons' object names, so changing one renames the buttons that
// Init sets up. They are literals, so the returned view stays valid.
std::string_view ItemUnlockPopup::ClaimTypeName(ClaimType claimType) {
    switch (claimType) {
    case ClaimType::Shop:
        return "Shop";
    case ClaimType::RV:
        return "RV";
    case ClaimType::Tournament:
        return "Tournament";
    case ClaimType::Mission:
        return "Mission";
    default:
        break;
    }
    // The reserved values carry no name of their own.
    switch (static_cast<int32_t>(claimType)) {
    case 4:
        return "4";
    case 5:
        return "5";
    default:
        return "COUNT";
    }
}

// A Mission popup's buttons start with "ItemUnlockPopup_Mission", followed by the suffix that
// tells them apart.
std::string ItemUnlockPopup::ButtonName(ClaimType claimType, std::string_view suffix) {
    return "ItemUnlockPopup_" + std::string(ClaimTypeName(claimType)) + std::string(suffix);
}

// Builds the whole hierarchy once, for reuse. Buttons get the Shop name here and are renamed by
// Init for each claim type.
ItemUnlockPopup* ItemUnlockPopup::Create(RectTransform& layer) {
    RectTransform* screen = ScreenBuilder::Screen(layer, "ItemUnlockPopup");
    engine::Image* modal = UIFactory::Backdrop("Modal", screen, UIFactory::Ink(0.62f));
    engine::Image* boxImage = UIFactory::Card("Box", screen, {0.5f, 0.5f}, {0.0f, 0.0f}, kBoxSize,
                                              Color::FromHex(UIFactory::kCream));
    boxImage->SetCornerRadius(70.0f);
    RectTransform* box = &boxImage->rectTransform();

    // Awake connects to the buttons without testing them, so it must not run before the
    // assignments below are done.
    auto* popup = screen->gameObject().AddComponent<ItemUnlockPopup>();
    popup->m_modalImg = modal;
    // The veil's full colour is remembered because OnEnable and HideSequence overwrite the image's
    // own alpha while fading.
    popup->m_modalColor = modal->color();
    popup->m_mainContainerRectTfm = box;

    // The title takes the place of the title of the screen below (win screen, missions), over it, so only
    // one title shows; the item's name sits under its disc.
    engine::Text* title = ScreenBuilder::Title(*screen, "ITEM UNLOCKED", UIFactory::kPink);
    // The object that scales is two levels above the text. This depends on the hierarchy
    // ScreenBuilder::Title makes, and a change there has to be matched here.
    popup->m_titleRectTfm = &RectTransform::Of(title->transform().parent()->parent()->gameObject());
    popup->m_classicTitleGO = &popup->m_titleRectTfm->gameObject();
    popup->m_classicTitleText = title;
    engine::Text* offer = UIFactory::Label("OneTimeOffer", box, {0.5f, 1.0f}, {0.0f, -50.0f}, {700.0f, 80.0f},
                                           "ONE TIME OFFER!", 64.0f, Color::FromHex(UIFactory::kOrange));
    popup->m_oneTimeOfferTitleGO = &offer->gameObject();
    popup->m_oneTimeOfferTitleGO->SetActive(false);

    // The item in a big disc, with rays of light behind it.
    engine::Image* halo = UIFactory::Image("Halo", box, {0.5f, 0.5f}, {0.0f, kDiscY}, {520.0f, 520.0f},
                                           Color::FromHex(UIFactory::kYellow, 0.35f));
    // Half of the 520 side, which turns the square into a circle.
    halo->SetCornerRadius(260.0f);
    halo->SetRaycastTarget(false);
    // A slow pulse between 520 and about 582 units, repeated for as long as the halo lives.
    engine::Tweens::Scale(halo->transform(), 1.12f, 0.9f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::Image* disc = ScreenBuilder::Emblem(*box, engine::Icon::Chest, {0.0f, kDiscY}, kDiscSize,
                                                Color::FromHex(UIFactory::kSky, 0.8f));
    popup->m_iconRectTfm = &disc->rectTransform();
    // Found by name and used without a test: the emblem must keep a child called "Icon" that
    // carries an Image.
    popup->m_icon = disc->transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
    // Behind the 3D item: soft rays of light turning slowly inside the disc.
    engine::Image* rays =
        ScreenBuilder::SpinningRays(*popup->m_iconRectTfm, {0.0f, 0.0f}, kRaysSize, {1.0f, 1.0f, 1.0f, 0.5f});
    popup->m_previewRaysGO = &rays->gameObject();
    popup->m_previewRaysGO->SetActive(false);
    popup->m_previewImage = UIFactory::Rect("Preview", popup->m_iconRectTfm, {0.5f, 0.5f}, kPreviewOffset,
                                            {kPreviewSize, kPreviewSize})
                                ->gameObject()
                                .AddComponent<engine::RawImage>();
    popup->m_previewImage->SetRaycastTarget(false);
    popup->m_previewImage->gameObject().SetActive(false);
    popup->m_itemNameText = UIFactory::Label("ItemName", box, {0.5f, 0.5f}, {0.0f, 10.0f}, {820.0f, 100.0f},
                                             "", 76.0f, Color::FromHex(UIFactory::kPurple));
    // The name stays on one line; a long one shrinks from 76 down to 40 instead of wrapping into
    // the equip button below.
    popup->m_itemNameText->SetAutoSizeRange(40.0f, 76.0f);
    popup->m_itemNameText->SetAutoSize(true);
    popup->m_itemNameText->SetWrap(false);

    // The currency bonus: a gem and the amount.
    RectTransform* currency =
        UIFactory::Rect("SoftCurrency", box, {0.5f, 0.5f}, {0.0f, kDiscY}, {700.0f, 300.0f});
    // Takes the disc's place for a gem bonus. GetRewards also reads whether this object is active
    // to decide which reward to pay.
    popup->m_softCurrencyContainer = currency;
    engine::Image* gem = UIFactory::Image("Gem", currency, {0.0f, 0.5f}, {20.0f, 0.0f}, {240.0f, 240.0f},
                                          {1.0f, 1.0f, 1.0f, 1.0f});
    gem->SetSprite(engine::IconFactory::Get(engine::Icon::Gem));
    gem->SetRaycastTarget(false);
    engine::Text* amount = UIFactory::Label("Amount", currency, {1.0f, 0.5f}, {-10.0f, 0.0f},
                                            {420.0f, 200.0f}, "0", 150.0f, Color::FromHex(UIFactory::kBlue));
    amount->SetAlignment(engine::TextAnchor::MiddleLeft);
    popup->m_softCounter = currency->gameObject().AddComponent<CurrencyCounter>();
    popup->m_softCounter->m_text = amount;
    popup->m_softCounter->m_countDuration = 0.0f;

    // Auto-equip toggle with its tick.
    PushButton::Look equipLook;
    equipLook.label = "  EQUIP";
    equipLook.color = UIFactory::kPurple;
    equipLook.size = {380.0f, 130.0f};
    equipLook.fontSize = 60.0f;
    popup->m_autoEquipBtn = PushButton::Create(ButtonName(ClaimType::Shop, kAutoEquipSuffix), box,
                                               {0.5f, 0.5f}, {0.0f, -85.0f}, equipLook);
    RectTransform* equipRect = popup->m_autoEquipBtn->gameObject().GetComponent<RectTransform>();
    engine::Image* tickBox = UIFactory::Image("TickBox", equipRect, {0.0f, 0.5f}, {22.0f, 4.0f},
                                              {86.0f, 86.0f}, Color::FromHex(UIFactory::kCream));
    tickBox->SetCornerRadius(18.0f);
    // The tick box and its tick let hits through, so a tap on them still reaches the equip button.
    tickBox->SetRaycastTarget(false);
    engine::Image* tick = UIFactory::Image("Tick", &tickBox->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                                           {92.0f, 92.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    tick->SetSprite(engine::IconFactory::Get(engine::Icon::Check));
    tick->SetRaycastTarget(false);
    // The tick's active flag is the auto-equip setting itself; there is no separate field to keep
    // in step with it.
    popup->m_tickAutoEquipGO = &tick->gameObject();

    // Claim buttons: by video, or plain when no video is offered.
    PushButton::Look rvLook;
    rvLook.label = "CLAIM";
    rvLook.color = UIFactory::kGreen;
    rvLook.size = {560.0f, 190.0f};
    rvLook.icon = engine::Icon::Video;
    // Both claim buttons have the same place and size, and Init activates exactly one of them.
    popup->m_claimRVBtn = PushButton::Create(ButtonName(ClaimType::Shop, kClaimRVSuffix), box, {0.5f, 0.0f},
                                             {0.0f, 230.0f}, rvLook);
    popup->m_claimRVBtn->SetAdButton(true);
    popup->m_claimRVBtn->SetBouncing(true);
    PushButton::Look claimLook;
    claimLook.label = "CLAIM";
    claimLook.color = UIFactory::kGreen;
    claimLook.size = {560.0f, 190.0f};
    popup->m_simpleClaimBtn = PushButton::Create(ButtonName(ClaimType::Shop, kSimpleClaimSuffix), box,
                                                 {0.5f, 0.0f}, {0.0f, 230.0f}, claimLook);
    popup->m_simpleClaimBtn->SetBouncing(true);
    PushButton::Look loseLook;
    loseLook.label = "NO THANKS";
    loseLook.color = UIFactory::kBlue;
    loseLook.size = {420.0f, 130.0f};
    loseLook.fontSize = 60.0f;
    popup->m_loseItBtn = PushButton::Create(ButtonName(ClaimType::Shop, kNoThanksSuffix), box, {0.5f, 0.0f},
                                            {0.0f, 70.0f}, loseLook);

    UIParticleBurst::Look openLook;
    openLook.count = 12;
    openLook.distance = 420.0f;
    openLook.size = 70.0f;
    popup->m_openPS = UIParticleBurst::Create(popup->m_iconRectTfm, openLook);
    UIParticleBurst::Look claimBurst;
    claimBurst.icon = engine::Icon::Gem;
    claimBurst.color = {1.0f, 1.0f, 1.0f, 1.0f};
    claimBurst.count = 14;
    claimBurst.distance = 460.0f;
    claimBurst.size = 64.0f;
    // Attached to the box and not to the disc, because the disc is inactive for a gem bonus and
    // the burst has to play for both rewards.
    popup->m_claimPS = UIParticleBurst::Create(box, claimBurst);

    popup->SetBlockClickGO(ClickBlocker::Create(*screen));
    // Neither the gem row nor the plain claim shows until Init chooses them.
    popup->m_softCurrencyContainer->gameObject().SetActive(false);
    popup->m_simpleClaimBtn->gameObject().SetActive(false);
    return popup;
}

void ItemUnlockPopup::Awake() {
    AUIPopup::Awake();
    // The popup animates its own closing in HideSequence. The transition adds no motion and only
    // holds the object active for m_hideDuration, long enough for those tweens to be seen.
    transition().SetMotion(ScreenTransition::Motion::Still(m_hideDuration));
    m_subscriptions += m_autoEquipBtn->onClick.Connect<&ItemUnlockPopup::OnClickAutoEquipBtn>(this);
    m_subscriptions += m_claimRVBtn->onClick.Connect<&ItemUnlockPopup::OnClickClaimRVBtn>(this);
    m_subscriptions += m_simpleClaimBtn->onClick.Connect<&ItemUnlockPopup::OnClickSimpleClaimBtn>(this);
    m_subscriptions += m_loseItBtn->onClick.Connect<&ItemUnlockPopup::OnClickLoseBtn>(this);
}

// The stage is a root outside this popup's hierarchy, so it would survive the popup if it weren't
// destroyed here.
void ItemUnlockPopup::OnDestroy() {
    if (ItemPreviewStage* stage = m_previewStage.Get())
        engine::Destroy(&stage->gameObject());
    AUIPopup::OnDestroy();
}

// Opening: everything back to hidden, then the veil fades in and the box grows. Clicks are allowed at
// once, while the tweens run.
void ItemUnlockPopup::OnEnable() {
    // Tweens left from an earlier showing would go on writing to the colours and scales reset
    // below.
    m_modalTween.Kill();
    m_showTween.Kill();
    m_punchTween.Kill();
    m_hideTween.Kill();
    // A popup disabled during its closing delay never reaches the line that clears this flag. Left
    // set, it would make HideAfter return at once and the popup could no longer close.
    m_hiding = false;
    m_loseBtnPending = false;
    Color hidden = m_modalColor;
    hidden.a = 0.0f;
    m_modalImg->SetColor(hidden);
    m_mainContainerRectTfm->transform().SetLocalScale(engine::Vector3(0.0f));
    m_titleTween.Kill();
    m_titleRectTfm->transform().SetLocalScale(engine::Vector3(0.0f));
    // A punch killed halfway leaves its target at an odd scale, so both possible targets go back
    // to 1.
    m_iconRectTfm->transform().SetLocalScale(engine::Vector3(1.0f));
    m_softCurrencyContainer->transform().SetLocalScale(engine::Vector3(1.0f));
    // Each opening starts with auto-equip on, whatever the player chose last time.
    SetAutoEquip(true);
    m_loseItBtn->gameObject().SetActive(false);

    AUIPopup::OnEnable();

    m_modalTween = engine::UiTweens::ToColor(*m_modalImg, m_modalColor, 0.5f);
    m_showTween =
        engine::Tweens::Scale(m_mainContainerRectTfm->transform(), 1.0f, m_showDuration).SetEase(ShowCurve());
    m_titleTween =
        engine::Tweens::Scale(m_titleRectTfm->transform(), 1.0f, m_showDuration).SetEase(ShowCurve());
    if (m_openPS)
        m_openPS->Play();
    // Lifts the click blocker that the previous claim or closing left in place.
    SetCanClick(true);
}

void ItemUnlockPopup::OnDisable() {
    // Leaving before the refuse delay ran out: the button is there for the next look.
    if (m_loseBtnPending)
        ShowLoseBtn();
    // Switches off the stage's camera, which would otherwise keep drawing for a closed popup.
    HidePreview();
    AUIPopup::OnDisable();
}

// Fills the popup for one reward: a content pointer means an item, null means gems. Each branch
// sets both the disc and the gem row, because the popup is reused and may last have shown the
// other case.
void ItemUnlockPopup::Init(ClaimType popupType, const UnlockableContent* content,
                           MainSceneUIManager* uiManager, bool isOneTimeOffer, bool noRVClaim) {
    // A null manager keeps the one set earlier.
    if (uiManager)
        SetUIManager(uiManager);
    m_claimType = popupType;
    m_classicTitleGO->SetActive(!isOneTimeOffer);
    m_oneTimeOfferTitleGO->SetActive(isOneTimeOffer);

    m_hasItem = content != nullptr;
    m_classicTitleText->SetText(m_hasItem ? "ITEM UNLOCKED" : "GEM BONUS");
    if (m_hasItem) {
        m_iconRectTfm->gameObject().SetActive(true);
        m_softCurrencyContainer->gameObject().SetActive(false);
        // The index and the type are all that GetRewards uses to unlock and equip, so the content
        // pointer isn't kept after this call.
        m_unlockableContentId = gameData().GetContentIndex(content);
        m_unlockItemType = content->unlockableContentType;
        m_icon->SetSprite(engine::IconFactory::Get(ItemPreviewIcon::IconOf(content)));
        m_icon->SetColor(ItemPreviewIcon::TintOf(content));
        m_itemNameText->SetText(ItemPreviewIcon::NameOf(content));
        m_itemNameText->gameObject().SetActive(true);
        ShowPreview(content);
        m_bonusAmount = 0;
    } else {
        m_iconRectTfm->gameObject().SetActive(false);
        m_itemNameText->gameObject().SetActive(false);
        HidePreview();
        m_softCurrencyContainer->gameObject().SetActive(true);
        m_unlockableContentId = -1;
        // Mission has an amount of its own; every other claim type pays the daily gift value.
        m_bonusAmount = popupType == ClaimType::Mission ? Settings().dailyMissionBigRewardValue
                                                        : Settings().dailySoftCurrencyGiftValue;
        m_softCounter->SetValue(m_bonusAmount, true);
    }

    m_autoEquipBtn->gameObject().SetActive(m_hasItem);
    m_autoEquipBtn->gameObject().SetName(ButtonName(popupType, kAutoEquipSuffix));

    // The video button appears only when ads are enabled and the caller allows it. With ads on and
    // noRVClaim false the player sees the video claim; either condition failing gives the plain
    // one.
    const bool videoFree = noRVClaim || !AdsEnabled();
    m_simpleClaimBtn->gameObject().SetActive(videoFree);
    m_simpleClaimBtn->gameObject().SetName(ButtonName(popupType, kSimpleClaimSuffix));
    m_claimRVBtn->gameObject().SetActive(!videoFree);
    m_claimRVBtn->gameObject().SetName(ButtonName(popupType, kClaimRVSuffix));

    m_loseItBtn->gameObject().SetName(ButtonName(popupType, kNoThanksSuffix));
    // Refusing is offered only against a video. With a free claim the button stays hidden as
    // OnEnable left it, and claiming is the way out.
    if (!videoFree) {
        m_loseBtnDelay = Settings().noThankBtnApparitionDelay;
        m_loseBtnPending = true;
        // A delay of zero or less shows the button now instead of one frame later.
        if (m_loseBtnDelay <= 0.0f)
            ShowLoseBtn();
    }
}

// The preview is refreshed ahead of the early return, so it keeps going after the refuse button
// has appeared.
void ItemUnlockPopup::Update() {
    if (ItemPreviewStage* stage = m_previewStage.Get(); stage && m_previewOn) {
        m_swayTime += engine::Time::DeltaTime();
        stage->turntable().SetLocalEulerAngles(
            {0.0f, kSwayDegrees * std::sin(m_swayTime * kSwaySpeed), 0.0f});
    }
    UpdatePreview();
    if (!m_loseBtnPending)
        return;
    // Counts down in frame time: a delay of 2 seconds takes about 120 frames at 60 frames per
    // second.
    m_loseBtnDelay -= engine::Time::DeltaTime();
    if (m_loseBtnDelay <= 0.0f)
        ShowLoseBtn();
}

// Null until an item has been shown for the first time.
ItemPreviewStage* ItemUnlockPopup::previewStage() const {
    return m_previewStage.Get();
}

// The stage is built for the first item and reused afterwards; a popup that only gives gems never
// creates one.
void ItemUnlockPopup::ShowPreview(const UnlockableContent* content) {
    ItemPreviewStage* stage = m_previewStage.Get();
    if (!stage) {
        // Uses the default origin. The win panel's gauge stands two stage spacings to the side, so
        // the two don't appear in each other's picture.
        stage = ItemPreviewStage::Create();
        // The angle is set by Update, and the stage's own turning would work against the sway.
        stage->SetAutoTurn(false);
        m_previewStage = stage;
    }
    // Restarts the sine at 0, so each item begins facing the player.
    m_swayTime = 0.0f;
    // When the item can't be built as a model this is false and the disc keeps showing its icon.
    m_previewOn = stage->Show(content);
    UpdatePreview();
}

// Only the model goes and the camera stops; the stage itself remains for the next item.
void ItemUnlockPopup::HidePreview() {
    if (ItemPreviewStage* stage = m_previewStage.Get())
        stage->Hide();
    m_previewOn = false;
    UpdatePreview();
}

// The picture replaces the icon once the stage has drawn into it (the texture's GL name stays 0 where
// nothing renders); the name is read again each frame, as the renderer may remake its GL objects.
void ItemUnlockPopup::UpdatePreview() {
    ItemPreviewStage* stage = m_previewStage.Get();
    const unsigned id = m_previewOn && stage && stage->showing() ? stage->textureId() : 0u;
    // The picture and its rays appear together and the icon is their opposite, so one id keeps all
    // three consistent.
    m_previewImage->SetTextureId(id);
    m_previewImage->gameObject().SetActive(id != 0);
    m_previewRaysGO->SetActive(id != 0);
    m_icon->gameObject().SetActive(id == 0);
}

// Clearing the flag ends the countdown in Update.
void ItemUnlockPopup::ShowLoseBtn() {
    m_loseBtnPending = false;
    m_loseItBtn->gameObject().SetActive(true);
}

// Reads the tick's own flag and not its state in the hierarchy, so the answer holds even while the
// button or the popup is inactive.
bool ItemUnlockPopup::AutoEquip() const {
    return m_tickAutoEquipGO->activeSelf();
}

void ItemUnlockPopup::SetAutoEquip(bool on) {
    m_tickAutoEquipGO->SetActive(on);
}

std::string ItemUnlockPopup::titleText() const {
    return m_classicTitleText->text();
}

// The label keeps the last item's name when a gem bonus hides it, so a hidden label is reported as
// empty.
std::string ItemUnlockPopup::itemNameText() const {
    return m_itemNameText->gameObject().activeSelf() ? m_itemNameText->text() : std::string();
}

void ItemUnlockPopup::OnClickAutoEquipBtn() {
    SetAutoEquip(!AutoEquip());
}

void ItemUnlockPopup::OnClickClaimRVBtn() {
    if (!CanClick())
        return;
    auto* sceneManager = dynamic_cast<MainSceneManager*>(ApplicationManager::currentSceneManager);
    // Without the main scene's manager no video can be shown; the popup stays open and its buttons
    // stay usable.
    if (!sceneManager) {
        engine::Log::Warning("ItemUnlockPopup: no main scene manager to show a rewarded video");
        return;
    }
    // A failed video gives the clicks back for another try, and a rewarded one pays. Other results
    // change nothing here. The callback holds this popup's pointer, so the popup must still exist
    // when the result arrives.
    const bool started = sceneManager->ShowRewardedVideo(
        [this](RewardedVideoEvent result) {
            if (result == RewardedVideoEvent::Failed)
                SetCanClick(true);
            else if (result == RewardedVideoEvent::Rewarded)
                GetRewards();
        },
        kRewardedVideoLocation);
    // Clicks are blocked only if a video really started; otherwise the player could be left with a
    // popup that no longer responds.
    if (started)
        SetCanClick(false);
}

void ItemUnlockPopup::OnClickSimpleClaimBtn() {
    if (!CanClick())
        return;
    GetRewards();
}

// Pays the reward, for both kinds of claim, and starts the closing.
void ItemUnlockPopup::GetRewards() {
    // Blocked before anything is paid, so a second tap during the closing delay can't claim again.
    SetCanClick(false);
    if (m_claimPS)
        m_claimPS->Play();

    if (m_softCurrencyContainer->gameObject().activeSelf()) {
        // The amount passes through CappedSoftGain first, so what is added can differ from the
        // number shown.
        ApplicationManager::AddSoftCurrency(ApplicationManager::datas().CappedSoftGain(m_bonusAmount));
        m_punchTween = engine::Tweens::PunchScale(m_softCurrencyContainer->transform(),
                                                  engine::Vector3(0.15f), 0.5f, 5, 0.5f);
        // Stays open for the counter's gain time before it closes.
        HideAfter(Settings().defaultCounterGainTimer);
        return;
    }

    GameDatas& datas = gameData();
    // Unlocking doesn't depend on the tick; it only decides whether the item is also put on.
    datas.UnlockContent(m_unlockItemType, m_unlockableContentId);
    if (AutoEquip()) {
        // Types that allow several equipped items go through the multi-content call, the others
        // set the type's single current item.
        if (datas.TypeAllowMultiEquip(m_unlockItemType))
            datas.EquipUnlockableMultiContent(m_unlockItemType, m_unlockableContentId);
        else
            datas.SetCurrentUnlockableContent(m_unlockItemType, m_unlockableContentId);
    }
    m_punchTween =
        engine::Tweens::PunchScale(m_iconRectTfm->transform(), engine::Vector3(0.15f), 0.5f, 5, 0.5f);
    // One second leaves room for the half-second punch to finish before the box shrinks.
    HideAfter(1.0f);
}

// Leaves without touching the game data, so the reward is not given, and closes without a delay.
void ItemUnlockPopup::OnClickLoseBtn() {
    SetCanClick(false);
    HideAfter(0.0f);
}

// The blocker works the other way round: it is active when clicks are refused.
void ItemUnlockPopup::SetCanClick(bool canClick) {
    ClickBlocker::SetActive(m_blockClickGO, !canClick);
}

// Only the first request counts. A second sequence would start the closing tweens again and call
// Hide twice.
void ItemUnlockPopup::HideAfter(float delay) {
    if (m_hiding)
        return;
    m_hiding = true;
    StartSequence(HideSequence(delay));
}

// Waits, shrinks the box and the title while the veil fades, and reports the popup as closed when
// those tweens start, not when they end.
engine::Sequence ItemUnlockPopup::HideSequence(float delay) {
    SetCanClick(false);
    if (delay > 0.0f)
        co_await engine::Seconds(delay);
    m_hideTween = engine::Tweens::Scale(m_mainContainerRectTfm->transform(), 0.0f, m_hideDuration)
                      .SetEase(engine::Ease::InQuad);
    // The handle may still hold the opening tween, which would pull the title back toward full
    // size; the veil's fade is handled the same way below.
    m_titleTween.Kill();
    m_titleTween = engine::Tweens::Scale(m_titleRectTfm->transform(), 0.0f, m_hideDuration)
                       .SetEase(engine::Ease::InQuad);
    m_modalTween.Kill();
    Color hidden = m_modalColor;
    hidden.a = 0.0f;
    m_modalTween = engine::UiTweens::ToColor(*m_modalImg, hidden, m_hideDuration);
    // Cleared before Hide so that the next showing can be closed again.
    m_hiding = false;
    // Closed for the manager now; the object deactivates when the way out (m_hideDuration) has played.
    Hide();
}

} // namespace game
