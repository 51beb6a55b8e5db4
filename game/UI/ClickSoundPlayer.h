// The button click sound. One player serves the whole application (an Application Singleton): the first
// one created keeps itself across scene loads, and any later copy (a scene built twice) destroys its own
// object at once. PushButton calls PlayClick on every click; without a player it is silent.
#pragma once

#include "game/core/Singleton.h"

namespace game {

class ClickSoundPlayer : public Singleton<ClickSoundPlayer, SingletonScope::Application> {
public:
    // The serving player, or null.
    static ClickSoundPlayer* instance() { return Singleton::instance; }
    // An object carrying a player (which goes away again if one already serves).
    static ClickSoundPlayer* Create();
    // Plays the click on the serving player.
    static void PlayClick();

    // Clicks this player has played.
    int clickCount() const { return m_clickCount; }
    float volume() const { return m_volume; }
    void SetVolume(float volume) { m_volume = volume; }

private:
    void Play();

    int m_clickCount = 0;
    float m_volume = 0.8f;
};

} // namespace game
