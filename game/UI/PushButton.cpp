/*
 * Builds a layered button and runs its press, click, hold-repeat, idle-loop, fade and unlock
 * behaviour. A click from the base class, from code or from a held press in Update ends in Click.
 * The caller's wish and, for an ad button, video availability meet in UpdateInteractable, which
 * remembers the result and lets OnInteractableChange start or stop the loops and switch the veil.
 * The press scaling, the bounce loop and the unlock punch share the scale of m_animationTransform,
 * so a press stops the bounce before it scales.
 */
#include "game/UI/PushButton.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/UI/ClickSoundPlayer.h"
#include "game/UI/UIFactory.h"
#include "game/UI/UIParticleBurst.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/Vibration.h"

#include <algorithm>

namespace game {

using engine::Color;
using engine::Ease;
using engine::RectTransform;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

namespace {

// Height of the darker bottom edge while the face is pressed onto it.
constexpr float kSunkEdge = 6.0f;

} // namespace

// ---------------------------------------------------------------- building

PushButton* PushButton::Create(const std::string& name, RectTransform* parent, Vector2 anchor,
                               Vector2 position, const Look& look) {
    RectTransform* root = UIFactory::Rect(name, parent, anchor, position, look.size);
    engine::GameObject& object = root->gameObject();
    // The hit area stays the button's full rect whatever the animated part does.
    auto* hit = object.AddComponent<engine::Image>();
    // Fully transparent, there just to receive touches. The image layers built below switch their
    // raycast target off, so a press on them lands here.
    hit->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto* group = object.AddComponent<engine::CanvasGroup>();

    const Color color = Color::FromHex(look.color);
    const float shortSide = std::min(look.size.x, look.size.y);
    // An icon-only button gets half its short side, which makes round ends. Otherwise the radius
    // is 36% of the short side up to 72: a short side of 160 gives 57.6, one of 240 would give
    // 86.4 and is held at 72.
    const float radius = look.iconOnly ? shortSide * 0.5f : std::min(shortSide * 0.36f, 72.0f);
    // At least 10, so a built face is above kSunkEdge and has room to sink in SetFaceSunk. A short
    // side of 160 gives 17.6.
    const float edge = std::max(10.0f, shortSide * 0.11f);

    RectTransform* visual = UIFactory::Stretch("Visual", root);
    engine::Image* face = UIFactory::Stretch("Face", visual)->gameObject().AddComponent<engine::Image>();
    face->SetColor(color);
    face->SetCornerRadius(radius);
    face->SetOutlineWidth(std::max(5.0f, shortSide * 0.04f));
    face->SetOutlineColor(UIFactory::Ink());
    face->SetBottomEdge(edge);
    face->SetTopHighlight(0.32f);
    face->SetRaycastTarget(false);

    // A light bar that sweeps across the face (shine loop), clipped to the face.
    RectTransform* shineMask = UIFactory::Stretch("ShineMask", &face->rectTransform());
    if (look.iconOnly)
        shineMask->StretchToParent(shortSide * 0.16f, edge + shortSide * 0.12f, shortSide * 0.16f,
                                   shortSide * 0.16f);
    else
        shineMask->StretchToParent(radius * 0.35f, edge + 4.0f, radius * 0.35f, 6.0f);
    shineMask->gameObject().AddComponent<engine::RectMask>();
    // The bar is 1.6 times the button's height so that it still spans the face from top to bottom
    // once tilted. It waits one button width to the left of the centre.
    engine::Image* shine =
        UIFactory::Image("Shine", shineMask, {0.5f, 0.5f}, {-look.size.x, 0.0f},
                         {shortSide * 0.28f, look.size.y * 1.6f}, {1.0f, 1.0f, 1.0f, 0.45f});
    shine->transform().SetLocalEulerAngles({0.0f, 0.0f, -22.0f});
    shine->SetRaycastTarget(false);
    // Only drawn while the shine loop runs.
    shine->gameObject().SetActive(false);

    RectTransform* content = UIFactory::Stretch("Content", &face->rectTransform());
    // Keeps icon and label above the darker bottom edge; SetFaceSunk moves this inset together
    // with the edge.
    content->StretchToParent(0.0f, edge, 0.0f, 0.0f);
    std::vector<engine::Text*> texts;
    std::vector<engine::Image*> icons;
    if (look.icon) {
        // For a 400 by 160 button with a label the edge is 17.6, so the icon is 142.4 * 0.7 = 99.7
        // and the label area starts at 142.4 * 0.8 = 113.9 from the left.
        float iconSize = look.iconOnly ? shortSide * 0.62f : (look.size.y - edge) * 0.7f;
        // Without a label beside it the icon is centred; with one it moves to the left end.
        Vector2 iconAnchor = look.iconOnly || look.label.empty() ? Vector2{0.5f, 0.5f} : Vector2{0.0f, 0.5f};
        Vector2 iconPos = iconAnchor.x == 0.0f ? Vector2{iconSize * 0.35f, 0.0f} : Vector2{0.0f, 0.0f};
        engine::Image* iconImage =
            UIFactory::Image("Icon", content, iconAnchor, iconPos, {iconSize, iconSize}, {1, 1, 1, 1});
        iconImage->SetSprite(engine::IconFactory::Get(*look.icon));
        iconImage->SetPreserveAspect(true);
        iconImage->SetRaycastTarget(false);
        icons.push_back(iconImage);
    }
    // An icon-only button gets no label even when one is given, so its Text() is empty and SetText
    // changes nothing.
    if (!look.iconOnly && !look.label.empty()) {
        RectTransform* labelArea = UIFactory::Stretch("LabelArea", content);
        float leftInset = look.icon ? (look.size.y - edge) * 0.8f : 24.0f;
        labelArea->StretchToParent(leftInset, 0.0f, 24.0f, 0.0f);
        engine::Text* label = UIFactory::Label(labelArea, look.label, look.fontSize);
        // A long label shrinks, down to half the font size, instead of breaking into a second
        // line.
        label->SetAutoSizeRange(look.fontSize * 0.5f, look.fontSize);
        label->SetAutoSize(true);
        label->SetWrap(false);
        texts.push_back(label);
    }

    // Shown while the button cannot be clicked.
    engine::Image* veil = UIFactory::Stretch("Veil", visual)->gameObject().AddComponent<engine::Image>();
    veil->SetColor(UIFactory::Ink(0.38f));
    veil->SetCornerRadius(radius);
    veil->SetRaycastTarget(false);
    veil->gameObject().SetActive(false);

    // A yellow ring around the button for SetSelected.
    RectTransform* markerRect = UIFactory::Stretch("Selected", visual);
    markerRect->StretchToParent(-16.0f, -16.0f, -16.0f, -16.0f);
    auto* marker = markerRect->gameObject().AddComponent<engine::Image>();
    marker->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    marker->SetCornerRadius(radius + 16.0f);
    marker->SetOutlineWidth(12.0f);
    marker->SetOutlineColor(Color::FromHex(UIFactory::kYellow));
    marker->SetRaycastTarget(false);
    markerRect->gameObject().SetActive(false);

    // The notification badge: a red disc with a short text at the top-right corner.
    const float badge = std::clamp(shortSide * 0.42f, 64.0f, 96.0f);
    engine::Image* badgeImage =
        UIFactory::Image("Notification", visual, {1.0f, 1.0f}, {badge * 0.2f, badge * 0.25f}, {badge, badge},
                         Color::FromHex(UIFactory::kRed));
    badgeImage->SetCornerRadius(badge * 0.5f);
    badgeImage->SetOutlineWidth(6.0f);
    badgeImage->SetOutlineColor(UIFactory::Ink());
    badgeImage->SetTopHighlight(0.3f);
    badgeImage->SetRaycastTarget(false);
    engine::Text* badgeText = UIFactory::Label(&badgeImage->rectTransform(), "!", badge * 0.62f);
    badgeImage->gameObject().SetActive(false);

    // The unlock effect: a warm glow behind a padlock, and a burst of stars.
    RectTransform* unlockRect = UIFactory::Stretch("UnlockFX", visual);
    unlockRect->StretchToParent(-24.0f, -24.0f, -24.0f, -24.0f);
    auto* glow = unlockRect->gameObject().AddComponent<engine::Image>();
    glow->SetColor(Color::FromHex(UIFactory::kYellow, 0.55f));
    glow->SetCornerRadius(radius + 24.0f);
    glow->SetSoftness(18.0f);
    glow->SetRaycastTarget(false);
    engine::Image* padlock = UIFactory::Image("Padlock", unlockRect, {0.5f, 0.5f}, {0.0f, 0.0f},
                                              {shortSide * 0.7f, shortSide * 0.7f}, {1, 1, 1, 1});
    padlock->SetSprite(engine::IconFactory::Get(engine::Icon::Padlock));
    padlock->SetPreserveAspect(true);
    padlock->SetRaycastTarget(false);
    unlockRect->gameObject().SetActive(false);
    UIParticleBurst::Look stars;
    stars.distance = std::max(look.size.x, look.size.y) * 0.7f;
    UIParticleBurst* unlockPS = UIParticleBurst::Create(visual, stars);

    auto* button = object.AddComponent<PushButton>();
    button->SetTargetGraphic(face);
    button->SetTransition(Transition::None);
    button->SetAnimationTransform(visual);
    // Must come after SetBottomEdge above, because SetFace reads the edge back as the resting
    // height.
    button->SetFace(face, content);
    button->SetShineImage(shine);
    button->SetVeil(&veil->gameObject());
    button->SetSelectedMarker(&markerRect->gameObject());
    button->SetNotification(&badgeImage->gameObject(), badgeText);
    button->SetUnlockEffects(&unlockRect->gameObject(), unlockPS);
    // One group serves both roles, so Show, Hide and Fade change the same alpha here.
    button->SetGroups(group, group);
    button->SetTexts(std::move(texts));
    button->SetIcons(std::move(icons));
    button->SetBounceOnClick(look.bounceOnClick);
    if (look.clickParticles) {
        UIParticleBurst::Look dots;
        dots.icon = engine::Icon::Circle;
        dots.color = Color::FromHex(UIFactory::kCream);
        dots.count = 10;
        dots.size = 34.0f;
        dots.distance = std::max(look.size.x, look.size.y) * 0.62f;
        dots.duration = 0.35f;
        button->SetClickParticles(UIParticleBurst::Create(visual, dots));
    }
    return button;
}

// Both values are seconds, and holdFrequency is the pause between repeats, not a rate. With a
// delay of 0.5 and a frequency of 0.1 the first repeat comes about 0.6 s after the press.
void PushButton::SetRepeatOnHold(bool repeat, float holdDelay, float holdFrequency) {
    m_repeatOnHold = repeat;
    m_holdDelay = holdDelay;
    m_holdFrequency = holdFrequency;
}

// Just stores the settings; they take effect the next time StartBouncing runs, from
// OnInteractableChange or after a release. SetShining works the same way through StartShining.
void PushButton::SetBouncing(bool isBouncing, float startDelay, float pauseDuration, float duration) {
    m_isBouncing = isBouncing;
    m_bounceStartDelay = startDelay;
    m_bouncePauseDuration = pauseDuration;
    m_bounceDuration = duration;
}

void PushButton::SetShining(bool isShining, float startDelay, float pauseDuration, float duration) {
    m_isShining = isShining;
    m_shineStartDelay = startDelay;
    m_shinePauseDuration = pauseDuration;
    m_shineDuration = duration;
}

void PushButton::SetFace(engine::Image* face, RectTransform* content) {
    m_face = face;
    m_content = content;
    // Remembers the resting edge height, from which SetFaceSunk computes both positions. If the
    // face's edge is changed later, SetFace has to be called again.
    m_faceEdge = face ? face->bottomEdge() : 0.0f;
}

void PushButton::SetNotification(engine::GameObject* parent, engine::Text* text) {
    // A null parent turns the badge off; the text may be null, and then the badge is shown without
    // changing any wording.
    m_useNotification = parent != nullptr;
    m_notificationParent = parent;
    m_notificationText = text;
}

void PushButton::SetUnlockEffects(engine::GameObject* unlockFX, UIParticleBurst* unlockPS) {
    m_unlockFXGO = unlockFX;
    m_unlockPS = unlockPS;
}

void PushButton::SetGroups(engine::CanvasGroup* fadeGroup, engine::CanvasGroup* canvasGroup) {
    m_fadeGroup = fadeGroup;
    m_canvasGroup = canvasGroup;
}

// ---------------------------------------------------------------- lifecycle

void PushButton::Awake() {
    engine::Button::Awake();
    // The qualified name picks the base class's click event, which leads through OnButtonClick to
    // Click.
    m_subscriptions += engine::Button::onClick.Connect<&PushButton::OnButtonClick>(this);
    // The rest concerns only buttons that offer a rewarded video, so m_adButton has to be set
    // before Awake to count here.
    if (!m_adButton)
        return;
    if (ApplicationManager::isInitialized() && ApplicationManager::isAdsEnabled()) {
        m_subscriptions += ApplicationManager::onRewardedVideoAvailabilityChange
                               .Connect<&PushButton::OnRewardedVideoAvailabilityChange>(this);
    } else {
        // No videos in this build: the offer never appears (OnEnable, right after, puts it away).
        m_hiddenForGood = true;
    }
}

void PushButton::OnEnable() {
    engine::Button::OnEnable();
    if (m_hiddenForGood) {
        // Whoever activates it, it stays away.
        engine::Selectable::SetInteractable(false);
        gameObject().SetActive(false);
        return;
    }
    // Availability may have changed while the button was inactive, so it is read again, and the
    // forced update also restarts the loops and tells the listener.
    if (m_adButton) {
        m_isAdAvailable = ApplicationManager::canWatchRewardedVideo();
        UpdateInteractable(true);
    } else if (!m_lastClickable) {
        // Nothing has been worked out yet, so the first state is computed and announced.
        UpdateInteractable(true);
    } else {
        // The state is known and listeners have heard it; only the loops, which OnDisable stopped,
        // and the veil need restoring.
        OnInteractableChange(*m_lastClickable);
    }
}

void PushButton::OnDisable() {
    engine::Button::OnDisable();
    // Without this a button switched off in mid-press would go on repeating clicks when it is
    // enabled again.
    StopHolding();
    StopBouncing();
    StopShining();
    // Killed before the scale is reset, so that the tween cannot overwrite the resting scale.
    m_scaleTween.Kill();
    if (m_animationTransform)
        m_animationTransform->transform().SetLocalScale(Vector3(1.0f));
    SetFaceSunk(false);
}

void PushButton::OnApplicationPause(bool) {
    // The release may never arrive once the application is paused, so a held press ends here, on
    // resume as well as on pause.
    StopHolding();
}

void PushButton::Update() {
    if (!m_holding || !m_repeatOnHold)
        return;
    float dt = engine::Time::DeltaTime();
    m_holdTimer += dt;
    if (m_holdTimer >= m_holdDelay) {
        // Starts to run in the frame in which the delay is reached. A frame raises at most one
        // click, and time beyond the interval is dropped, so repeats are slightly slower than the
        // set interval.
        m_holdFrequencyTimer += dt;
        if (m_holdFrequencyTimer > m_holdFrequency) {
            m_holdFrequencyTimer = 0.0f;
            Click();
        }
    }
}

// ---------------------------------------------------------------- clickability

bool PushButton::isInteractable() const {
    // The effective state, not the caller's wish: an ad button set interactable but without a
    // video reports false.
    return engine::Selectable::IsInteractable();
}

void PushButton::SetIsInteractable(bool interactable) {
    m_isInteractable = interactable;
    UpdateInteractable(false);
}

void PushButton::OnRewardedVideoAvailabilityChange(bool) {
    // The event's own argument is ignored; the manager's current answer counts.
    m_isAdAvailable = ApplicationManager::canWatchRewardedVideo();
    UpdateInteractable(false);
}

void PushButton::UpdateInteractable(bool force) {
    if (m_hiddenForGood)
        return;
    // An ad button needs both conditions, so SetIsInteractable(true) without a video still leaves
    // it unclickable, and the video's arrival then enables it without another call.
    bool clickable = m_isInteractable && (!m_adButton || m_isAdAvailable);
    // Before the first update m_lastClickable is empty and equals neither value, so that update
    // passes even without force.
    if (!force && m_lastClickable == clickable)
        return;
    // Stored before anyone is told, so a listener that calls SetIsInteractable again is compared
    // with the new state.
    m_lastClickable = clickable;
    engine::Log::Info("{} interactable: {}", gameObject().name(), clickable ? "True" : "False");
    engine::Selectable::SetInteractable(clickable);
    OnInteractableChange(clickable);
    if (onInteractableChangeAction)
        onInteractableChangeAction(clickable);
}

void PushButton::OnInteractableChange(bool clickable) {
    // While inactive nothing is started or drawn. The state is already stored, and OnEnable
    // applies it.
    if (!isActiveAndEnabled())
        return;
    if (clickable) {
        // A loop that is already running is left alone, so a repeated update does not make it jump
        // back to its start.
        if (m_isShining && !isShiningNow())
            StartShining();
        if (m_isBouncing && !isBouncingNow())
            StartBouncing();
    } else {
        StopShining();
        StopBouncing();
        StopHolding();
    }
    if (m_veil)
        m_veil->SetActive(!clickable);
}

// ---------------------------------------------------------------- press, click, release

void PushButton::OnPointerDown(engine::PointerEventData& eventData) {
    engine::Button::OnPointerDown(eventData);
    if (!isInteractable())
        return;
    // Cleared for each press. A Click before the release, such as a hold repeat, sets it and makes
    // OnPointerUp play the click swell instead of the plain return.
    m_clicked = false;
    if (m_bounceOnClick) {
        // The loop drives the same scale as the press, so it has to end first.
        StopBouncing();
        ScaleTo(kPressScale);
    }
    if (m_repeatOnHold) {
        m_holding = true;
        m_holdTimer = 0.0f;
        m_holdFrequencyTimer = 0.0f;
    }
}

void PushButton::OnPointerUp(engine::PointerEventData& eventData) {
    engine::Button::OnPointerUp(eventData);
    // Done without asking whether the button is still interactable, so a release ends the hold
    // even if the button was disabled during the press.
    StopHolding();
    if (!m_bounceOnClick)
        return;
    // The bounce waits for its start delay, which leaves the scale to the release animation below.
    // The loop was already stopped on the press, so the scale is not snapped to 1 here.
    if (m_isBouncing && isInteractable())
        StartBouncing();
    if (m_clicked)
        ScaleThrough(kClickScale);
    else
        ScaleTo(1.0f);
}

void PushButton::OnButtonClick() {
    Click();
}

// Lets code click the button with the full effect, sound and haptic included. Neither this nor
// Click checks interactability; that is up to the caller.
void PushButton::InvokeOnClick() {
    Click();
}

void PushButton::Click() {
    m_clicked = true;
    if (m_bounceOnClick)
        ScaleThrough(kClickScale);
    ClickSoundPlayer::PlayClick();
    onClick.Raise();
    // The game object's name is the event name, so renaming the object changes what analytics
    // records.
    engine::Analytics::Shared().DesignEvent(gameObject().name());
    Vibration::Haptic(engine::HapticPreset::Selection);
    if (m_playPSOnClick && m_clickParticles)
        m_clickParticles->Play();
}

void PushButton::StopHolding() {
    m_holding = false;
    m_holdTimer = 0.0f;
    m_holdFrequencyTimer = 0.0f;
}

void PushButton::DoStateTransition(State state, bool) {
    // Only the pressed state sinks the face; any other state raises it again.
    SetFaceSunk(state == State::Pressed);
}

void PushButton::SetFaceSunk(bool sunk) {
    // With an edge no higher than the sunk height there is nothing to sink, so the face stays as
    // it is.
    if (!m_face || m_faceEdge <= kSunkEdge)
        return;
    // Sinking lowers the top of the face and thins its edge by the same amount while the bottom
    // stays put. With an edge of 17.6 the drop is 11.6: the edge becomes 6, and the content, whose
    // inset also becomes 6, moves down by 11.6 with its height unchanged.
    float drop = sunk ? m_faceEdge - kSunkEdge : 0.0f;
    m_face->SetBottomEdge(m_faceEdge - drop);
    m_face->rectTransform().SetOffsetMax({0.0f, -drop});
    if (m_content)
        m_content->SetOffsetMin({m_content->offsetMin().x, m_faceEdge - drop});
}

// ---------------------------------------------------------------- scale animations

float PushButton::animationScale() const {
    return m_animationTransform ? m_animationTransform->transform().localScale().x : 1.0f;
}

void PushButton::ScaleTo(float scale) {
    if (!m_animationTransform)
        return;
    // The new tween starts from the scale reached so far, so interrupting a press or release
    // causes no jump.
    m_scaleTween.Kill();
    m_scaleTween =
        Tweens::Scale(m_animationTransform->transform(), scale, kScaleStepDuration).SetEase(Ease::OutQuad);
}

// Goes to the peak and back to 1, two steps of kScaleStepDuration, and so also brings a pressed
// button back to its normal size.
void PushButton::ScaleThrough(float peak) {
    if (!m_animationTransform)
        return;
    m_scaleTween.Kill();
    engine::Transform& t = m_animationTransform->transform();
    m_scaleTween = Tweens::CreateSequence()
                       .Append(Tweens::Scale(t, peak, kScaleStepDuration).SetEase(Ease::OutQuad))
                       .Append(Tweens::Scale(t, 1.0f, kScaleStepDuration).SetEase(Ease::OutQuad))
                       .SetTarget(t.gameObject());
}

// ---------------------------------------------------------------- idle loops

void PushButton::StartBouncing() {
    StopBouncing();
    if (!m_animationTransform || !isActiveAndEnabled())
        return;
    // Two stages, each with its own handle: the delayed call builds the endless loop. StopBouncing
    // kills both, so stopping during the delay prevents the loop as well. A punch of 0.5 s and a
    // pause of 2 s would repeat every 2.5 s.
    m_bounceDelay = Tweens::DelayedCall(m_bounceStartDelay, [this] {
                        engine::Transform& t = m_animationTransform->transform();
                        m_bounceLoop =
                            Tweens::CreateSequence()
                                .Append(Tweens::PunchScale(t, Vector3(0.1f), m_bounceDuration, 10, 0.6f))
                                .AppendInterval(m_bouncePauseDuration)
                                .SetLoops(-1)
                                .SetTarget(*this);
                    }).SetTarget(*this);
}

void PushButton::StopBouncing() {
    // Read before the kills, which would change the answer. The scale is reset only if a bounce
    // was in progress, so that a press or release tween is not disturbed.
    bool wasBouncing = isBouncingNow();
    m_bounceDelay.Kill();
    m_bounceLoop.Kill();
    if (wasBouncing && m_animationTransform)
        m_animationTransform->transform().SetLocalScale(Vector3(1.0f));
}

void PushButton::StartShining() {
    StopShining();
    if (!m_shineImage || !isActiveAndEnabled())
        return;
    RectTransform& bar = m_shineImage->rectTransform();
    RectTransform* area = bar.parentRect();
    // Half the area plus one bar width puts the bar outside the mask at both ends. For an area 360
    // wide and a bar of 44.8 it runs from -224.8 to 224.8. The width is measured once per start,
    // so a resized button uses it from the next start on.
    float half = (area ? area->rect().width : 400.0f) * 0.5f + bar.sizeDelta().x;
    // Placed before it is activated, so the bar is not drawn in the middle of the face.
    bar.SetAnchoredPosition({-half, 0.0f});
    m_shineImage->gameObject().SetActive(true);
    m_shineDelay = Tweens::DelayedCall(m_shineStartDelay, [this, half] {
                       RectTransform& shineBar = m_shineImage->rectTransform();
                       m_shineLoop = Tweens::CreateSequence()
                                         .Append(engine::UiTweens::AnchorPosX(shineBar, half, m_shineDuration)
                                                     .SetEase(Ease::InOutQuad))
                                         .AppendInterval(m_shinePauseDuration)
                                         .SetLoops(-1)
                                         .SetTarget(*this);
                   }).SetTarget(*this);
}

void PushButton::StopShining() {
    m_shineDelay.Kill();
    m_shineLoop.Kill();
    if (m_shineImage) {
        RectTransform& bar = m_shineImage->rectTransform();
        RectTransform* area = bar.parentRect();
        float half = (area ? area->rect().width : 400.0f) * 0.5f + bar.sizeDelta().x;
        // Puts the bar back at its starting place and hides it, even if the loop was cut off
        // halfway across.
        bar.SetAnchoredPosition({-half, 0.0f});
        m_shineImage->gameObject().SetActive(false);
    }
}

// ---------------------------------------------------------------- showing

void PushButton::Hide(float fadeTime) {
    // Comes before the group check, so a button without a fade group is still made unclickable.
    SetIsInteractable(false);
    if (!m_fadeGroup)
        return;
    m_fadeTween.Kill();
    // Takes effect at once, not at the end of the fade, so touches pass through while the button
    // is still fading out. The game object stays active.
    m_fadeGroup->SetBlocksRaycasts(false);
    if (fadeTime <= 0.0f)
        m_fadeGroup->SetAlpha(0.0f);
    else
        m_fadeTween = engine::UiTweens::Fade(*m_fadeGroup, 0.0f, fadeTime).SetEase(Ease::InSine);
}

void PushButton::Show(float fadeTime) {
    // A button put away in Awake cannot be brought back by showing it.
    if (m_hiddenForGood)
        return;
    SetIsInteractable(true);
    if (!m_fadeGroup)
        return;
    m_fadeTween.Kill();
    m_fadeGroup->SetBlocksRaycasts(true);
    if (fadeTime <= 0.0f)
        m_fadeGroup->SetAlpha(1.0f);
    else
        m_fadeTween = engine::UiTweens::Fade(*m_fadeGroup, 1.0f, fadeTime).SetEase(Ease::OutSine);
}

// Changes just the alpha; clickability and raycasts stay as they are. It shares m_fadeTween with
// Show and Hide, so the latest of these calls wins.
void PushButton::Fade(float value, float time) {
    engine::CanvasGroup* group = m_canvasGroup ? m_canvasGroup : m_fadeGroup;
    if (!group)
        return;
    m_fadeTween.Kill();
    if (time <= 0.0f)
        group->SetAlpha(value);
    else
        m_fadeTween = engine::UiTweens::Fade(*group, value, time).SetEase(Ease::InOutSine);
}

void PushButton::ShowNotification(const std::string& text) {
    if (!m_useNotification || !m_notificationParent)
        return;
    if (m_notificationText)
        m_notificationText->SetText(text);
    // The pop plays when the badge appears; a further call while it is visible only replaces the
    // text.
    if (!m_notificationParent->activeSelf()) {
        m_notificationParent->SetActive(true);
        engine::Transform& t = m_notificationParent->transform();
        // An earlier punch may have been cut off partway, so the new one starts from the normal
        // size.
        t.SetLocalScale(Vector3(1.0f));
        Tweens::PunchScale(t, Vector3(0.3f), 0.35f, 6, 0.5f);
    }
}

void PushButton::HideNotification() {
    if (m_notificationParent)
        m_notificationParent->SetActive(false);
}

bool PushButton::isNotificationShown() const {
    return m_notificationParent && m_notificationParent->activeSelf();
}

void PushButton::SetSelected(bool selected) {
    if (m_selectedMarker)
        m_selectedMarker->SetActive(selected);
}

bool PushButton::isSelected() const {
    return m_selectedMarker && m_selectedMarker->activeSelf();
}

// ---------------------------------------------------------------- texts and icons

std::string PushButton::Text() const {
    // The first label speaks for the whole list. The other getters follow the same pattern, with
    // white or null when the list is empty, while the setters write to each entry.
    return m_texts.empty() ? std::string() : m_texts.front()->text();
}

void PushButton::SetText(const std::string& text) {
    for (engine::Text* label : m_texts)
        label->SetText(text);
}

Color PushButton::textColor() const {
    return m_texts.empty() ? Color{1.0f, 1.0f, 1.0f, 1.0f} : m_texts.front()->color();
}

void PushButton::SetTextColor(const Color& color) {
    for (engine::Text* label : m_texts)
        label->SetColor(color);
}

std::shared_ptr<const engine::Sprite> PushButton::icon() const {
    return m_icons.empty() ? nullptr : m_icons.front()->sprite();
}

void PushButton::SetIcon(std::shared_ptr<const engine::Sprite> sprite) {
    for (engine::Image* image : m_icons)
        image->SetSprite(sprite);
}

Color PushButton::iconColor() const {
    return m_icons.empty() ? Color{1.0f, 1.0f, 1.0f, 1.0f} : m_icons.front()->color();
}

void PushButton::SetIconColor(const Color& color) {
    for (engine::Image* image : m_icons)
        image->SetColor(color);
}

// ---------------------------------------------------------------- unlock

void PushButton::LaunchUnlockAnimation() {
    if (!isActiveAndEnabled())
        return;
    // Ends a run still in progress, so that two runs cannot switch the effect object against each
    // other.
    StopSequence(m_unlockSequence);
    m_unlockSequence = StartSequence(UnlockAnimation());
}

engine::Sequence PushButton::UnlockAnimation() {
    co_await engine::NextFrame();
    if (m_unlockFXGO)
        m_unlockFXGO->SetActive(true);
    co_await engine::Seconds(0.7f);
    if (m_unlockPS)
        m_unlockPS->Play();
    // Goes through the normal update, so the veil and the idle loops follow; an ad button still
    // needs a video.
    SetIsInteractable(true);
    co_await engine::Seconds(0.3f);
    if (m_animationTransform)
        Tweens::PunchScale(m_animationTransform->transform(), Vector3(0.2f), 0.3f, 3, 0.5f);
    co_await engine::Seconds(0.25f);
    if (onUnlockAnimationFinishedAction)
        onUnlockAnimationFinishedAction();
    co_await engine::Seconds(0.25f);
    if (m_unlockFXGO)
        m_unlockFXGO->SetActive(false);
}

} // namespace game
