// The audio mixer: a fixed pool of one-shot voices and one looping music voice, mixed through the buses
// Sfx and Music into Master, and out to the SDL audio device.
//
// Threads. Every control call (PlayOneShot, PlayMusic, StopMusic, StopAll, SetFloat, Open, Close, BeginClose,
// SetPaused, FadeOutAndPause, ResumeAndFadeIn, Update) comes from one thread, the game thread. Play and stop
// calls only post a command to a fixed-size lock-free queue; bus levels are atomics. The device callback
// (SDL's audio thread) drains the queue and mixes; it takes no lock and allocates nothing.
//
// Without a device (headless, or no audio hardware) the mixer keeps the same API: commands are accepted
// and nothing is heard. MixInto() is then the caller's to run, which is how the tests check the
// maths sample by sample. While a device is open only the device calls MixInto().
//
// Bus levels are exposed parameters in decibels: "Master", "Music" and "Sfx". Values are clamped to
// [-80, +20] dB; -80 dB is silence and 0 dB full gain, otherwise the gain is 10^(dB / 20). A level
// change on a bus that is sounding ramps over one mixing block (about 5 ms) so it does not click.
//
// Clips are played by pointer and must outlive their voices. A voice resamples its clip to the
// mixer's rate (linear interpolation); a pitch multiplier of 2 plays twice as fast and an octave up.
// Output is stereo float, both channels the same, clamped to [-1, 1].
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

enum class AudioBus { Master, Music, Sfx };

class AudioMixer {
public:
    static constexpr int kVoiceCount = 16;
    static constexpr int kChannels = 2;
    static constexpr float kMinDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;
    // Frames mixed per internal block; also the length of a level ramp.
    static constexpr int kBlockFrames = 256;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The process-wide mixer the game plays through.
    static AudioMixer& Shared();

    // Opens the default output device (float stereo, 48 kHz or the rate the device prefers) and starts
    // it. Playing voices and queued commands are cleared first. False with a message when SDL has no
    // usable audio device; the game then carries on silent. Where AudioOutputProbe finds no sound output
    // SDL's audio is not started at all. Call Close() before SDL_Quit().
    bool Open(std::string& error);
    void Close();
    // Starts Close() with its slow part, SDL's wait for the audio thread to play out its buffers, on a
    // thread of its own, so the caller can close other things meanwhile; isOpen() is false from now on.
    // Close() (or Open()) waits for it and finishes.
    void BeginClose();
    bool isOpen() const { return m_device != 0; }
    // Pauses or resumes the device (application pause). One-shots played while paused are dropped, so
    // they do not all burst out on resume. Nothing happens without a device.
    void SetPaused(bool paused);
    // The application going to the background: music and effects fade to silence over `fadeSeconds`
    // (the fade runs on the audio thread, whatever the game thread does), one-shots played from now on
    // are dropped, and Update() pauses the device once the fade has been mixed.
    void FadeOutAndPause(float fadeSeconds);
    // Coming back: the device resumes where it stopped and everything fades back in over `fadeSeconds`.
    void ResumeAndFadeIn(float fadeSeconds);
    // Pauses the device once a fade-out has reached silence; the loop calls it while it waits.
    void Update();
    // A fade-out has been mixed down to silence (and no fade-in has begun since).
    bool fadedOut() const { return m_fadedOut.load(std::memory_order_acquire); }

    // Plays `clip` once. `volume` in [0, 1], `pitch` a speed multiplier (clamped to [1/16, 16]). When all
    // voices are busy the oldest one is stolen.
    void PlayOneShot(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f,
                     AudioBus bus = AudioBus::Sfx);
    // Plays one of the synthesised effects. Without an open device nothing plays and the effect is
    // not even synthesised, so a run without sound output (headless) pays nothing for it.
    void PlayOneShot(SoundEffect effect, float volume = 1.0f, float pitch = 1.0f,
                     AudioBus bus = AudioBus::Sfx);
    // Loops `clip` on the Music bus, replacing any music playing; a short fade-in avoids a click.
    void PlayMusic(const AudioClip& clip, float volume = 1.0f);
    // Fades the music out over `fadeSeconds` (at least a few milliseconds) and stops it.
    void StopMusic(float fadeSeconds = 0.5f);
    // Silences every voice and the music at once (with a few milliseconds of de-click).
    void StopAll();

    // Exposed parameters in decibels. False (and nothing changes) for an unknown name; SetFloat also
    // rejects NaN with a warning.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    // 10^(dB / 20) after clamping to [-80, +20]; exactly 0 at -80 dB and below.
    static float DecibelsToGain(float decibels);

    // Mixes `frames` stereo frames (2 floats each) into `out`, overwriting it. The device callback runs
    // this; without a device a caller may run it to advance playback.
    void MixInto(float* out, int frames);

    // Output rate in frames per second: the device's while open, 48000 otherwise.
    int sampleRate() const { return m_sampleRate; }
    // Voices (one-shots, plus the music) sounding after the last mix.
    int activeVoiceCount() const { return m_activeVoices.load(std::memory_order_relaxed); }
    // Frames mixed since construction; shows the device is pulling audio.
    uint64_t mixedFrames() const { return m_mixedFrames.load(std::memory_order_relaxed); }
    // Commands dropped because the queue was full while a device was open (should stay 0).
    uint32_t droppedCommands() const { return m_droppedCommands.load(std::memory_order_relaxed); }

private:
    enum class CommandType : uint8_t { PlayOneShot, PlayMusic, StopMusic, StopAll };

    struct Command {
        CommandType type = CommandType::StopAll;
        AudioBus bus = AudioBus::Sfx;
        const AudioClip* clip = nullptr;
        float volume = 1.0f;
        // Pitch for a one-shot, fade length in seconds for StopMusic.
        float value = 1.0f;
    };

    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0.0;
        double step = 1.0;
        float volume = 1.0f;
        AudioBus bus = AudioBus::Sfx;
        uint64_t startOrder = 0;
    };

    struct MusicVoice {
        const AudioClip* clip = nullptr;
        double position = 0.0;
        double step = 1.0;
        float volume = 1.0f;
        float fade = 0.0f;
        float fadeTarget = 0.0f;
        float fadeStep = 0.0f;
    };

    static constexpr size_t kBusCount = 3;
    static constexpr size_t kQueueSize = 256;

    static bool BusIndex(std::string_view name, size_t& index);
    static void DeviceCallback(void* userdata, uint8_t* stream, int length);

    void Post(const Command& command);
    bool TryPush(const Command& command);
    void DrainCommands();
    void Apply(const Command& command);
    void AddTail(AudioBus bus, float value);
    float CurrentValue(const Voice& voice) const;
    float CurrentMusicValue() const;
    void ResetVoices();
    void MixBlock(float* out, int frames);

    // Game thread -> audio thread.
    std::array<Command, kQueueSize> m_queue{};
    std::atomic<size_t> m_queueHead{0};
    std::atomic<size_t> m_queueTail{0};
    std::array<std::atomic<float>, kBusCount> m_decibels{};
    std::array<std::atomic<float>, kBusCount> m_targetGain{};
    // The background fade: where the output gain heads (0 or 1) and how far it moves per frame.
    std::atomic<float> m_fadeTarget{1.0f};
    std::atomic<float> m_fadeStep{1.0f};

    // Audio thread (or the caller of MixInto without a device).
    std::array<Voice, kVoiceCount> m_voices{};
    MusicVoice m_music{};
    std::array<float, kBusCount> m_appliedGain{};
    std::array<bool, kBusCount> m_busSounded{};
    // A stopped voice's last value, faded to zero over a short tail so the cut does not click.
    std::array<float, kBusCount> m_tail{};
    std::array<float, kBusCount> m_tailStep{};
    uint64_t m_startCounter = 0;
    float m_fade = 1.0f;

    // Read by both.
    std::atomic<int> m_activeVoices{0};
    std::atomic<uint64_t> m_mixedFrames{0};
    std::atomic<uint32_t> m_droppedCommands{0};
    std::atomic<bool> m_fadedOut{false};

    // Game thread only.
    uint32_t m_device = 0;
    // Closes the device BeginClose() let go of.
    std::thread m_closing;
    bool m_paused = false;
    bool m_devicePaused = false;
    bool m_ownsSubsystem = false;
    int m_sampleRate = AudioClip::kDefaultSampleRate;
};

} // namespace engine
