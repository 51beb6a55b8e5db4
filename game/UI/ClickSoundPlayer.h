// The button click sound. One player serves the whole application: the first one created keeps itself
// across scene loads, and any later copy (a scene built twice) destroys its own object at once.
// PushButton calls PlayClick on every click; without a player it is silent.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class ClickSoundPlayer : public engine::Behaviour {
public:
    // The serving player, or null.
    static ClickSoundPlayer* instance() { return s_instance; }
    // An object carrying a player (which goes away again if one already serves).
    static ClickSoundPlayer* Create();
    // Plays the click on the serving player.
    static void PlayClick();

    // Clicks this player has played.
    int clickCount() const { return m_clickCount; }
    float volume() const { return m_volume; }
    void SetVolume(float volume) { m_volume = volume; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Play();

    static inline ClickSoundPlayer* s_instance = nullptr;
    int m_clickCount = 0;
    float m_volume = 0.8f;
};

} // namespace game
