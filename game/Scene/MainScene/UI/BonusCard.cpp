/*
 * Builds a card's widgets inside a slot and runs its faces, motions and buttons. Presses leave as
 * static events shared by every card, so each carries the card or its index, and listeners answer
 * by calling back into the card. A reward has to be set before a flip, since without one the card
 * stays on its back face. Flip, flip-reset and zoom share one sequence handle, so starting one
 * ends another. The price must be set before the buttons are shown, because it picks which button
 * appears.
 */
#include "game/Scene/MainScene/UI/BonusCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/Scene/MainScene/UI/ItemPreviewIcon.h"
#include "game/UI/PushButton.h"
#include "game/UI/UIFactory.h"

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Vector2 kCardSize{300.0f, 430.0f};
constexpr float kButtonY = -300.0f;
// Added to the resting height, so a button starts at -300 + 100 = -200 and slides down to -300.
constexpr float kButtonDrop = 100.0f;
// One half of a turn; a full flip takes two, 0.3 s.
constexpr float kFlipHalf = 0.15f;
constexpr float kZoomScale = 1.45f;
constexpr float kZoomDuration = 0.6f;
constexpr float kFlipResetShown = 1.2f;

engine::GameObject* Face(RectTransform& card, const char* name, unsigned color) {
    engine::Image* face =
        UIFactory::Card(name, &card, {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize, Color::FromHex(color));
    face->SetCornerRadius(40.0f);
    // Faces take no raycasts, so taps are left to the tap button, which sits beside the visual in
    // the slot.
    face->SetRaycastTarget(false);
    return &face->gameObject();
}

engine::Image* Picture(RectTransform& parent, engine::Icon icon, Vector2 position, float size) {
    engine::Image* picture =
        UIFactory::Image("Icon", &parent, {0.5f, 0.5f}, position, {size, size}, {1.0f, 1.0f, 1.0f, 1.0f});
    picture->SetSprite(engine::IconFactory::Get(icon));
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    return picture;
}

} // namespace

BonusCard* BonusCard::Create(RectTransform& slot, int index, const std::string& prefix) {
    engine::Runtime::ConstructionScope scope;
    const std::string name = prefix + "_card" + std::to_string(index);
    RectTransform* visual =
        UIFactory::Rect("BonusCard" + std::to_string(index), &slot, {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);

    // Back face: a question mark on a star.
    engine::GameObject* back = Face(*visual, "Back", UIFactory::kPurple);
    auto& backRect = *back->GetComponent<RectTransform>();
    Picture(backRect, engine::Icon::Star, {0.0f, 10.0f}, 200.0f);
    UIFactory::Label("Mark", &backRect, {0.5f, 0.5f}, {0.0f, 6.0f}, {200.0f, 160.0f}, "?", 120.0f,
                     Color::FromHex(UIFactory::kPurple));

    // Item face: the item's picture on a light disc.
    engine::GameObject* itemFace = Face(*visual, "ItemFace", UIFactory::kSky);
    auto& itemRect = *itemFace->GetComponent<RectTransform>();
    engine::Image* disc = UIFactory::Image("Disc", &itemRect, {0.5f, 0.5f}, {0.0f, 30.0f}, {230.0f, 230.0f},
                                           {1.0f, 1.0f, 1.0f, 0.55f});
    disc->SetCornerRadius(115.0f);
    disc->SetRaycastTarget(false);
    engine::Image* itemImg = Picture(itemRect, engine::Icon::Chest, {0.0f, 30.0f}, 180.0f);
    UIFactory::Label("NewItem", &itemRect, {0.5f, 0.0f}, {0.0f, 70.0f}, {260.0f, 80.0f}, "NEW ITEM", 48.0f);

    // Gem face: a gem and the amount.
    engine::GameObject* gemFace = Face(*visual, "GemFace", UIFactory::kYellow);
    auto& gemRect = *gemFace->GetComponent<RectTransform>();
    Picture(gemRect, engine::Icon::Gem, {0.0f, 50.0f}, 180.0f);
    engine::Text* value =
        UIFactory::Label("Value", &gemRect, {0.5f, 0.0f}, {0.0f, 80.0f}, {270.0f, 110.0f}, "+0", 86.0f);
    value->SetAutoSizeRange(40.0f, 86.0f);

    // The tap area over the card: a button without a face of its own.
    PushButton::Look tapLook;
    tapLook.size = kCardSize;
    tapLook.bounceOnClick = false;
    // The tap button's parent is the slot, not the visual, so its area keeps its size and place
    // while the visual flips, bounces or zooms.
    PushButton* tap = PushButton::Create(name + "_tapBtn", &slot, {0.5f, 0.5f}, {0.0f, 0.0f}, tapLook);
    if (engine::Transform* tapVisual = tap->transform().Find("Visual"))
        tapVisual->gameObject().SetActive(false);

    PushButton::Look videoLook;
    videoLook.label = "TAKE";
    videoLook.color = UIFactory::kGreen;
    videoLook.size = {280.0f, 130.0f};
    videoLook.fontSize = 56.0f;
    videoLook.icon = engine::Icon::Video;
    PushButton* video = PushButton::Create(name + "_rvBtn", &slot, {0.5f, 0.5f}, {0.0f, kButtonY}, videoLook);
    video->SetAdButton(true);

    PushButton::Look buyLook;
    buyLook.label = "0";
    buyLook.color = UIFactory::kOrange;
    buyLook.size = {280.0f, 130.0f};
    buyLook.fontSize = 56.0f;
    buyLook.icon = engine::Icon::Gem;
    PushButton* buy = PushButton::Create(name + "_buyBtn", &slot, {0.5f, 0.5f}, {0.0f, kButtonY}, buyLook);

    // Awake and OnEnable dereference the pointers assigned below, so neither may run before these
    // assignments are done; the construction scope opened at the top has to cover them.
    auto* card = slot.gameObject().AddComponent<BonusCard>();
    card->m_btnIndex = index;
    card->m_mainCardPushBtn = tap;
    // The order must match ECardRewardType, because ShowFace compares the array index with the
    // enum value: ITEM is 0, GEMS is 1.
    card->m_frontFaceGOArray = {itemFace, gemFace};
    card->m_backFaceGO = back;
    card->m_itemImg = itemImg;
    card->m_gemValueTxt = value;
    card->m_cardTfm = visual;
    card->m_cardParentRect = &slot;
    card->m_AnotherCardFreeRVBtn = video;
    card->m_AnotherCardFreeRVBtnRect = video->gameObject().GetComponent<RectTransform>();
    // Taken while the button still stands at its resting place. The buy button uses this position
    // too, so both must be created at the same spot.
    card->m_RVBtnPos = card->m_AnotherCardFreeRVBtnRect->anchoredPosition();
    card->m_buyBtn = buy;
    card->m_buyBtnRect = buy->gameObject().GetComponent<RectTransform>();
    return card;
}

void BonusCard::Awake() {
    m_subscriptions += m_mainCardPushBtn->onClick.Connect<&BonusCard::OnClickMain>(this);
    m_subscriptions += m_AnotherCardFreeRVBtn->onClick.Connect<&BonusCard::OnClickVideo>(this);
    m_subscriptions += m_buyBtn->onClick.Connect<&BonusCard::OnClickClassicBuy>(this);
}

// Each opening starts from a face-down card at home, tap button shown, other buttons hidden.
void BonusCard::OnEnable() {
    // Running tweens go first, or they could overwrite the position and scale restored below.
    KillMotions();
    isClaimed = false;
    // A zoom can leave the visual under another parent. It comes home before position and scale
    // are set, since both are relative to the parent.
    m_cardTfm->transform().SetParent(&m_cardParentRect->transform(), false);
    m_cardTfm->SetAnchoredPosition({0.0f, 0.0f});
    m_cardTfm->transform().SetLocalScale(Vector3(1.0f));
    m_mainCardPushBtn->gameObject().SetActive(true);
    // Only the face is closed here; the reward and price stay until ClearReward.
    ShowFace(false);
    m_AnotherCardFreeRVBtn->gameObject().SetActive(false);
    m_AnotherCardFreeRVBtnRect->SetAnchoredPosition(m_RVBtnPos + Vector2{0.0f, kButtonDrop});
    m_buyBtn->gameObject().SetActive(false);
    m_buyBtnRect->SetAnchoredPosition(m_RVBtnPos + Vector2{0.0f, kButtonDrop});
}

void BonusCard::OnDisable() {
    KillMotions();
}

void BonusCard::KillMotions() {
    m_loopBounce.Kill();
    m_bounce.Kill();
    m_flip.Kill();
    m_zoomScale.Kill();
    m_buttonSlide.Kill();
}

const std::string& BonusCard::valueText() const {
    return m_gemValueTxt->text();
}

// The item pointer is stored, so the item must outlive its use here. It is read for a picture only
// when the type is ITEM.
void BonusCard::SetReward(ECardRewardType type, int32_t value, const UnlockableContent* item) {
    rewardType = type;
    gemValue = value;
    unlockableContent = item;
    m_gemValueTxt->SetText("+" + std::to_string(value));
    if (type == ECardRewardType::ITEM) {
        m_itemImg->SetSprite(engine::IconFactory::Get(ItemPreviewIcon::IconOf(item)));
        m_itemImg->SetColor(ItemPreviewIcon::TintOf(item));
    }
    // Runs again with the current side: a closed card stays closed, while an open one swaps its
    // front if the type changed.
    ShowFace(m_faceUp);
}

void BonusCard::ClearReward() {
    rewardType.reset();
    gemValue = 0;
    unlockableContent = nullptr;
    // A price of 0 also makes the next ShowButtons choose the video button.
    priceValue = 0;
    isBestReward = false;
    m_gemValueTxt->SetText("+0");
    ShowFace(false);
}

void BonusCard::ShowFace(bool faceUp) {
    // Being face up implies having a reward, so the dereference below is never reached on an empty
    // optional. With GEMS, front 0 goes off and front 1 on.
    m_faceUp = faceUp && rewardType.has_value();
    m_backFaceGO->SetActive(!m_faceUp);
    for (size_t i = 0; i < m_frontFaceGOArray.size(); ++i)
        m_frontFaceGOArray[i]->SetActive(m_faceUp && static_cast<size_t>(*rewardType) == i);
}

// --- motions ---

void BonusCard::SetLoopBounce(bool on) {
    // The old loop ends first, so two loops never write the same scale. Each swing lasts 0.55 s,
    // 1.1 s there and back.
    m_loopBounce.Kill();
    if (!on)
        return;
    m_loopBounce = engine::Tweens::Scale(m_cardTfm->transform(), 1.04f, 0.55f)
                       .SetEase(engine::Ease::InOutSine)
                       .SetLoops(-1, engine::LoopType::Yoyo);
}

void BonusCard::Bounce() {
    // A punch starts from the scale it finds, so the previous one is ended before a new one
    // begins.
    m_bounce.Kill(true);
    m_bounce = engine::Tweens::PunchScale(m_cardTfm->transform(), Vector3(0.12f), 0.4f, 6, 0.6f);
}

engine::TweenSequence BonusCard::FlipTo(engine::TweenSequence sequence, bool faceUp) {
    // Appends a turn to the given sequence: x shrinks to 0, the face changes while the card is
    // edge-on and the swap can't be seen, then x grows back. Only x is written, leaving y and z to
    // other motions.
    engine::Transform& t = m_cardTfm->transform();
    auto edgeOn = engine::Tweens::To(
        m_cardTfm->gameObject(), [&t] { return t.localScale().x; },
        [&t](float x) {
            Vector3 s = t.localScale();
            s.x = x;
            t.SetLocalScale(s);
        },
        0.0f, kFlipHalf);
    auto back = engine::Tweens::To(
        m_cardTfm->gameObject(), [&t] { return t.localScale().x; },
        [&t](float x) {
            Vector3 s = t.localScale();
            s.x = x;
            t.SetLocalScale(s);
        },
        t.localScale().y, kFlipHalf);
    // The target for x is the y scale read when the sequence is built, not when this step plays,
    // so the scale must be settled before the call.
    return sequence.Append(edgeOn.SetEase(engine::Ease::InSine))
        .AppendCallback([this, faceUp] { ShowFace(faceUp); })
        .Append(back.SetEase(engine::Ease::OutSine));
}

void BonusCard::Flip() {
    m_flip.Kill(true);
    m_flip = FlipTo(engine::Tweens::CreateSequence(), true);
}

void BonusCard::FlipReset() {
    m_flip.Kill(true);
    engine::TweenSequence sequence = FlipTo(engine::Tweens::CreateSequence(), true);
    // The reward shows from one swap to the next: 0.15 + 1.2 + 0.15 = 1.5 s, within 1.8 s for the
    // whole motion.
    sequence.AppendInterval(kFlipResetShown);
    m_flip = FlipTo(sequence, false);
}

void BonusCard::Zoom() {
    // The loop and the flip write the same scale as the zoom, so both end first. The reset to 1
    // must precede FlipTo, which reads y as its target.
    m_loopBounce.Kill();
    m_flip.Kill(true);
    m_cardTfm->transform().SetLocalScale(Vector3(1.0f));
    engine::TweenSequence sequence = engine::Tweens::CreateSequence();
    if (!m_faceUp)
        sequence = FlipTo(sequence, true);
    // A closed card takes 0.3 + 0.6 = 0.9 s, an open one 0.6 s; OutBack overshoots 1.45 before
    // settling. The final event names no card, so listeners must know which one is zooming. Ending
    // m_flip ends the zoom too.
    m_flip = sequence
                 .Append(engine::Tweens::Scale(m_cardTfm->transform(), kZoomScale, kZoomDuration)
                             .SetEase(engine::Ease::OutBack))
                 .AppendCallback([] { onCardZoomFinishedAction.Raise(); });
}

// --- buttons ---

void BonusCard::ShowButtons() {
    // The tap button stays hidden until the next OnEnable.
    m_mainCardPushBtn->gameObject().SetActive(false);
    const bool video = priceValue == 0;
    PushButton* shown = video ? m_AnotherCardFreeRVBtn : m_buyBtn;
    RectTransform* rect = video ? m_AnotherCardFreeRVBtnRect : m_buyBtnRect;
    (video ? m_buyBtn : m_AnotherCardFreeRVBtn)->gameObject().SetActive(false);
    if (!video)
        m_buyBtn->SetText(std::to_string(priceValue));
    shown->gameObject().SetActive(true);
    rect->SetAnchoredPosition(m_RVBtnPos + Vector2{0.0f, kButtonDrop});
    // One handle serves both buttons, so an earlier slide is stopped before the new one starts.
    m_buttonSlide.Kill();
    m_buttonSlide = engine::UiTweens::AnchorPos(*rect, m_RVBtnPos, 0.4f).SetEase(engine::Ease::OutQuad);
}

void BonusCard::HideVideoButton() {
    // Hides the buy button as well, whichever of the two was showing.
    m_AnotherCardFreeRVBtn->gameObject().SetActive(false);
    m_buyBtn->gameObject().SetActive(false);
}

void BonusCard::RefreshBuyButton(uint64_t balance) {
    // The sign is tested before the cast, as a negative price would turn into a huge unsigned
    // number. For a price of 300, a balance of 299 is refused and 300 accepted; a price of 0 is
    // refused.
    const bool affordable = priceValue > 0 && balance >= static_cast<uint64_t>(priceValue);
    m_buyBtn->SetIsInteractable(affordable);
    m_buyBtn->SetTextColor(affordable ? Color{1.0f, 1.0f, 1.0f, 1.0f} : Color{0.62f, 0.62f, 0.66f, 1.0f});
}

void BonusCard::OnClickMain() {
    // A claimed card ignores taps until OnEnable clears the flag.
    if (isClaimed)
        return;
    onClickAndRevealAction.Raise(m_btnIndex);
}

void BonusCard::OnClickVideo() {
    onTryGetFreeRVAction.Raise(this);
}

void BonusCard::OnClickClassicBuy() {
    // Neither price nor balance is checked here, and the method can be called without the button,
    // so the listener must check before charging.
    onClassicBuyAction.Raise(this);
}

} // namespace game
