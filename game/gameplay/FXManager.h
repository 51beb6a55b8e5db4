// The scene's effects singleton: the full-screen fade between levels and the confetti of a won level.
//
// The first FXManager created becomes Instance (Singleton); a later one destroys itself. FadeIn shows
// m_fadeImg and tweens it to the covering colour over fadeTransitionDuration (real time, so a paused game
// still fades), then calls onFadeInFinishedAction once and clears it. FadeOut tweens back to the clear
// colour, hides the image and calls onFadeOutFinishedAction (kept, not cleared).
#pragma once

#include "engine/tween/TweenHandle.h"
#include "game/core/GameEvents.h"
#include "game/core/Singleton.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace game {

class FXManager : public Singleton<FXManager> {
public:
    static inline FXManager*& Instance = instance;
    // One-shot slot: filled by an end screen before FadeIn, called and cleared when the fade ends.
    static inline GameEvents::onFadeInFinishedAction onFadeInFinishedAction;
    static inline GameEvents::onFadeInFinishedAction onFadeOutFinishedAction;

    // Authored: the confetti template's name in the ContentLibrary, the full-screen fade image and its
    // two colours ([0] clear, [1] covering).
    std::string m_confettiPSPrefab = "Confetti";
    engine::Image* m_fadeImg = nullptr;
    std::array<engine::Color, 2> m_fadeColors{engine::Color{0.16f, 0.12f, 0.29f, 0.0f},
                                              engine::Color{0.16f, 0.12f, 0.29f, 1.0f}};

    void FadeIn();
    void FadeOut();
    // Instantiates the confetti template as a child of the main camera's object; it is destroyed once
    // it has played (PlayedSeconds).
    void PlayConffeti();
    // How long an effect's particle systems take to play out: the longest duration + largest start
    // lifetime, plus a moment; infinity when one of them loops.
    static float PlayedSeconds(engine::GameObject& effect);

    bool isFading() const { return m_fadeTween.IsActive(); }

    void Awake() override;

private:
    float FadeDuration() const;

    engine::TweenHandle m_fadeTween;
};

} // namespace game
