// The scene's effects singleton: the full-screen fade between levels and the confetti of a won level.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/GameEvents.h"

namespace game {

class FXManager : public engine::Behaviour {
public:
    static inline FXManager* Instance = nullptr;
    // One-shot slot: filled by an end screen before FadeIn, called and cleared when the fade ends.
    static inline GameEvents::onFadeInFinishedAction onFadeInFinishedAction;
    static inline GameEvents::onFadeInFinishedAction onFadeOutFinishedAction;

    void FadeIn();
    void FadeOut();
    void PlayConffeti();
};

} // namespace game
