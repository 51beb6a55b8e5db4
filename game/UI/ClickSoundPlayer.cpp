/*
 * Plays the button click through the shared mixer: the static PlayClick looks up the serving
 * player, whose Play counts the click and applies its own volume.
 */
#include "game/UI/ClickSoundPlayer.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Runtime.h"

namespace game {

ClickSoundPlayer* ClickSoundPlayer::Create() {
    engine::GameObject* object = engine::GameObject::Create("ClickSoundPlayer");
    return object->AddComponent<ClickSoundPlayer>();
}

void ClickSoundPlayer::PlayClick() {
    if (ClickSoundPlayer* player = instance())
        player->Play();
}

void ClickSoundPlayer::Play() {
    ++m_clickCount;
    engine::AudioMixer::Shared().PlayOneShot(engine::SoundEffect::Click, m_volume);
}

} // namespace game
