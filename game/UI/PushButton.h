// The game's button: an engine::Button with the game's feedback and rules on top.
//
// - Clickable when the caller wants it (isInteractable) and, for a button that offers a rewarded video
//   (AdButton), while a video can be watched; it follows ApplicationManager's availability event. With
//   ads disabled in the configuration an ad button is hidden for good when it is created.
// - Press scales the animated part to 0.85, a click to 1.1 and back, a release back to 1.0 (0.07 s per
//   step, quadratic ease-out); the face also sinks onto its darker bottom edge while held.
// - A click plays the shared click sound, calls the onClick listeners, sends an analytics design event
//   named after the button's object, plays the "selection" haptic through the Vibration switch and the
//   click particles.
// - Optional: repeat clicks while held (after holdDelay, every holdFrequency), an idle bounce loop and a
//   shine loop while clickable, a notification badge, a selected marker, a veil while not clickable,
//   fade Hide / Show, and an unlock animation.
//
// Authored settings (the Set* calls below) are made while the screen is built, before Awake. Times are
// seconds of game time. Build one with Create for the standard look.
#pragma once

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Sprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class UIParticleBurst;

class PushButton : public engine::Button {
public:
    // The standard look of a button built by Create.
    struct Look {
        std::string label;
        unsigned color = 0x5BD84A;
        engine::Vector2 size{520.0f, 200.0f};
        float fontSize = 84.0f;
        std::optional<engine::Icon> icon;
        // Icon only, no label (round icon buttons).
        bool iconOnly = false;
        bool bounceOnClick = true;
        bool clickParticles = false;
    };

    // A button object named `name` (the automation protocol and the analytics events use the name),
    // pinned at `anchor` of `parent` at `position`.
    static PushButton* Create(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchor,
                              engine::Vector2 position, const Look& look);

    // The click listeners (the engine button's own onClick drives this button's click work).
    engine::Event<> onClick;
    // Clickability changed (true: clickable now).
    std::function<void(bool)> onInteractableChangeAction;
    // The unlock animation has reached its end step.
    std::function<void()> onUnlockAnimationFinishedAction;

    // --- clickability ---
    // The button's current clickability.
    bool isInteractable() const;
    // The caller's wish to be clickable.
    void SetIsInteractable(bool interactable);
    bool AdButton() const { return m_adButton; }
    // Authored: the button offers a rewarded video.
    void SetAdButton(bool adButton) { m_adButton = adButton; }
    bool isAdAvailable() const { return m_isAdAvailable; }
    // Hidden for good (an ad button with ads disabled).
    bool isHiddenForGood() const { return m_hiddenForGood; }

    // --- labels and icons ---
    std::string Text() const;
    void SetText(const std::string& text);
    engine::Color textColor() const;
    void SetTextColor(const engine::Color& color);
    std::shared_ptr<const engine::Sprite> icon() const;
    void SetIcon(std::shared_ptr<const engine::Sprite> sprite);
    engine::Color iconColor() const;
    void SetIconColor(const engine::Color& color);

    // --- showing ---
    // Not interactable, fades out (sine ease-in) and stops catching touches.
    void Hide(float fadeTime = 0.0f);
    // Interactable, fades in and catches touches again.
    void Show(float fadeTime = 0.0f);
    void Fade(float value, float time);
    void ShowNotification(const std::string& text);
    void HideNotification();
    bool isNotificationShown() const;
    void SetSelected(bool selected);
    bool isSelected() const;

    // --- animations ---
    void LaunchUnlockAnimation();
    void StartBouncing();
    void StopBouncing();
    void StartShining();
    void StopShining();
    bool isBouncingNow() const { return m_bounceLoop.IsActive() || m_bounceDelay.IsActive(); }
    bool isShiningNow() const { return m_shineLoop.IsActive() || m_shineDelay.IsActive(); }

    // Clicks the button from code: the whole click (animation, sound, listeners, event, haptic).
    void InvokeOnClick();
    // Removes every click listener.
    void ResetOnClick() { onClick.Clear(); }

    // --- authored settings ---
    void SetBounceOnClick(bool bounce) { m_bounceOnClick = bounce; }
    void SetPlayPSOnClick(bool play) { m_playPSOnClick = play; }
    void SetRepeatOnHold(bool repeat, float holdDelay, float holdFrequency);
    void SetBouncing(bool isBouncing, float startDelay = 0.5f, float pauseDuration = 0.5f,
                     float duration = 0.4f);
    void SetShining(bool isShining, float startDelay = 0.5f, float pauseDuration = 0.5f,
                    float duration = 2.0f);
    void SetUseNotification(bool use) { m_useNotification = use; }
    void SetUnlockable(bool unlockable) { m_isUnlockable = unlockable; }
    // The parts; Create sets them all.
    void SetAnimationTransform(engine::RectTransform* part) { m_animationTransform = part; }
    void SetFace(engine::Image* face, engine::RectTransform* content);
    void SetShineImage(engine::Image* shine) { m_shineImage = shine; }
    void SetVeil(engine::GameObject* veil) { m_veil = veil; }
    void SetSelectedMarker(engine::GameObject* marker) { m_selectedMarker = marker; }
    void SetNotification(engine::GameObject* parent, engine::Text* text);
    void SetUnlockEffects(engine::GameObject* unlockFX, UIParticleBurst* unlockPS);
    void SetClickParticles(UIParticleBurst* particles) { m_clickParticles = particles; }
    void SetGroups(engine::CanvasGroup* fadeGroup, engine::CanvasGroup* canvasGroup);
    void SetTexts(std::vector<engine::Text*> texts) { m_texts = std::move(texts); }
    void SetIcons(std::vector<engine::Image*> icons) { m_icons = std::move(icons); }

    engine::RectTransform* animationTransform() const { return m_animationTransform; }
    engine::GameObject* unlockFXGO() const { return m_unlockFXGO; }
    engine::GameObject* veil() const { return m_veil; }
    bool isHolding() const { return m_holding; }
    // Scale of the animated part (1 at rest).
    float animationScale() const;

    // --- lifecycle ---
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The press and click scale steps.
    static constexpr float kPressScale = 0.85f;
    static constexpr float kClickScale = 1.1f;
    static constexpr float kScaleStepDuration = 0.07f;

protected:
    void DoStateTransition(State state, bool instant) override;

private:
    void OnButtonClick();
    void Click();
    void OnRewardedVideoAvailabilityChange(bool available);
    void UpdateInteractable(bool force);
    void OnInteractableChange(bool clickable);
    void StopHolding();
    void ScaleTo(float scale);
    void ScaleThrough(float peak);
    void SetFaceSunk(bool sunk);
    engine::Sequence UnlockAnimation();

    // Authored.
    bool m_isInteractable = true;
    bool m_adButton = false;
    bool m_bounceOnClick = true;
    bool m_playPSOnClick = true;
    bool m_repeatOnHold = false;
    float m_holdDelay = 0.5f;
    float m_holdFrequency = 0.1f;
    bool m_isBouncing = false;
    float m_bounceStartDelay = 0.5f;
    float m_bouncePauseDuration = 0.5f;
    float m_bounceDuration = 0.4f;
    bool m_isShining = false;
    float m_shineStartDelay = 0.5f;
    float m_shinePauseDuration = 0.5f;
    float m_shineDuration = 2.0f;
    bool m_useNotification = false;
    bool m_isUnlockable = false;

    engine::RectTransform* m_animationTransform = nullptr;
    engine::Image* m_face = nullptr;
    engine::RectTransform* m_content = nullptr;
    float m_faceEdge = 0.0f;
    engine::Image* m_shineImage = nullptr;
    engine::GameObject* m_veil = nullptr;
    engine::GameObject* m_selectedMarker = nullptr;
    engine::GameObject* m_notificationParent = nullptr;
    engine::Text* m_notificationText = nullptr;
    engine::GameObject* m_unlockFXGO = nullptr;
    UIParticleBurst* m_unlockPS = nullptr;
    UIParticleBurst* m_clickParticles = nullptr;
    engine::CanvasGroup* m_fadeGroup = nullptr;
    engine::CanvasGroup* m_canvasGroup = nullptr;
    std::vector<engine::Text*> m_texts;
    std::vector<engine::Image*> m_icons;

    // Run time.
    bool m_isAdAvailable = false;
    bool m_hiddenForGood = false;
    std::optional<bool> m_lastClickable;
    bool m_clicked = false;
    bool m_holding = false;
    float m_holdTimer = 0.0f;
    float m_holdFrequencyTimer = 0.0f;
    engine::TweenHandle m_scaleTween;
    engine::TweenSequence m_bounceDelay;
    engine::TweenSequence m_bounceLoop;
    engine::TweenSequence m_shineDelay;
    engine::TweenSequence m_shineLoop;
    engine::Tween m_fadeTween;
    engine::SequenceHandle m_unlockSequence;
    engine::Subscriptions m_subscriptions;
};

} // namespace game
