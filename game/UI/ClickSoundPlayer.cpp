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
    if (s_instance)
        s_instance->Play();
}

void ClickSoundPlayer::Awake() {
    if (s_instance && s_instance != this) {
        engine::Runtime::Current().Destroy(&gameObject());
        return;
    }
    s_instance = this;
    engine::Runtime::Current().DontDestroyOnLoad(&gameObject());
}

void ClickSoundPlayer::OnDestroy() {
    if (s_instance == this)
        s_instance = nullptr;
}

void ClickSoundPlayer::Play() {
    ++m_clickCount;
    engine::AudioMixer::Shared().PlayOneShot(engine::SoundEffect::Click, m_volume);
}

} // namespace game
