/*
 * Mixes one-shot sounds and one looping music track into stereo float output for an SDL audio
 * device. Play and stop calls become commands in a fixed ring queue; the device callback drains it
 * at the start of each request and then mixes block by block. While a device is open only the
 * callback touches the voices, and bus levels, the fade and the counters cross between the threads
 * as atomics. Opening and closing reset the voices at moments when no callback can run. A pause
 * with a fade needs Update to be called afterwards, since that is what stops the device.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioOutputProbe.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

// Length of the short ramp that replaces a sound cut off in mid-wave; at 48,000 frames per second
// it lasts about 2.7 ms.
constexpr int kTailFrames = 128;
constexpr float kMusicFadeInSeconds = 0.01f;
// Fade times are raised to at least this, which keeps the divisions that turn them into a step per
// frame away from zero.
constexpr float kMinFadeSeconds = 0.005f;
// A lower bound above zero makes every one-shot move forward, so it reaches its end and frees its
// voice.
constexpr float kMinPitch = 1.0f / 16.0f;
constexpr float kMaxPitch = 16.0f;
constexpr int kDeviceBufferFrames = 512;

// The per-bus arrays are all indexed by the enum's own value.
constexpr size_t Index(AudioBus bus) {
    return static_cast<size_t>(bus);
}

// Sample at a fractional position, linearly interpolated; silence past the end.
float SampleAt(const AudioClip& clip, double position) {
    // Position 2.25 between samples of 0.4 and 0.8 gives 0.4 + 0.4 * 0.25 = 0.5. The last sample
    // is blended towards silence, so a clip does not read beyond its data.
    const size_t count = clip.samples.size();
    const auto index = static_cast<size_t>(position);
    if (index >= count)
        return 0.0f;
    const auto frac = static_cast<float>(position - static_cast<double>(index));
    const float a = clip.samples[index];
    const float b = index + 1 < count ? clip.samples[index + 1] : 0.0f;
    return a + (b - a) * frac;
}

// Same, wrapping around for a looping clip.
float LoopedSampleAt(const AudioClip& clip, double position) {
    // The clip must not be empty, because the count is a divisor; PlayMusic turns empty clips
    // away. Half a frame after the last sample, the result is midway between the last and the
    // first, which joins the loop without a gap.
    const size_t count = clip.samples.size();
    const auto index = static_cast<size_t>(position) % count;
    const auto frac = static_cast<float>(position - std::floor(position));
    const float a = clip.samples[index];
    const float b = clip.samples[(index + 1) % count];
    return a + (b - a) * frac;
}

} // namespace

// Starts every bus at 0 dB, which is a gain of 1, so the stored level, the target and the applied
// gain agree from the beginning.
AudioMixer::AudioMixer() {
    for (size_t i = 0; i < kBusCount; ++i) {
        m_decibels[i].store(0.0f);
        m_targetGain[i].store(1.0f);
        m_appliedGain[i] = 1.0f;
    }
}

// A std::thread that is still joinable ends the program when destroyed, so a close in progress is
// waited for first.
AudioMixer::~AudioMixer() {
    if (m_closing.joinable())
        m_closing.join();
    // A device left open at exit is closed only while SDL's audio is still up.
    if (m_device != 0 && SDL_WasInit(SDL_INIT_AUDIO) != 0)
        Close();
}

AudioMixer& AudioMixer::Shared() {
    static AudioMixer mixer;
    return mixer;
}

bool AudioMixer::Open(std::string& error) {
    // A close begun in the background has to finish before a new device may use the voices and the
    // queue.
    if (m_closing.joinable())
        Close();
    if (m_device != 0)
        return true;
    // If SDL audio is already running, someone else started it, and m_ownsSubsystem stays false so
    // that Close leaves it running. The probe comes first so that SDL is not started on a machine
    // without sound output.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (!AudioOutputProbe::MayHaveOutput()) {
            error = "audio: this machine has no sound output";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = fmt::format("audio: SDL audio could not start: {}", SDL_GetError());
            return false;
        }
        m_ownsSubsystem = true;
    }

    SDL_AudioSpec want{};
    want.freq = AudioClip::kDefaultSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kDeviceBufferFrames;
    want.callback = &AudioMixer::DeviceCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts format and channel count for us; only the rate is taken from the device, so the
    // mixer resamples once instead of SDL resampling again.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        error = fmt::format("audio: no output device could be opened: {}", SDL_GetError());
        // Undoes the start made above, so a failed Open leaves SDL audio as it found it and can be
        // tried again.
        if (m_ownsSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_ownsSubsystem = false;
        }
        return false;
    }

    // The device starts paused, so its callback cannot run yet: the voice state is still ours here.
    m_sampleRate = have.freq > 0 ? have.freq : AudioClip::kDefaultSampleRate;
    // Also empties the queue: commands posted before the device opened are discarded, not played
    // late.
    ResetVoices();
    m_device = device;
    // A pause requested while no device was open is kept in m_devicePaused and takes effect here.
    SDL_PauseAudioDevice(m_device, m_devicePaused ? 1 : 0);
    return true;
}

void AudioMixer::Close() {
    // Closing waits for a running callback, after which the voice state belongs to this thread again.
    if (m_closing.joinable())
        m_closing.join();
    else if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    else
        return;
    m_device = 0;
    // Without a device, Post may still apply commands on the calling thread, and Apply divides by
    // the rate, so it goes back to a valid default.
    m_sampleRate = AudioClip::kDefaultSampleRate;
    ResetVoices();
    if (m_ownsSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_ownsSubsystem = false;
    }
}

// Moves the wait for SDL's close to another thread. Until that thread is joined, the voices still
// count as in use; Open, Close and the destructor do the joining.
void AudioMixer::BeginClose() {
    if (m_device == 0 || m_closing.joinable())
        return;
    try {
        // The device id is captured by value, since m_device is cleared while the thread may still
        // be running. If no thread can be started, the close happens here and the caller waits.
        m_closing = std::thread([device = m_device] { SDL_CloseAudioDevice(device); });
    } catch (const std::system_error&) {
        Close();
        return;
    }
    m_device = 0;
}

// Stops or starts the device at once, without a fade.
void AudioMixer::SetPaused(bool paused) {
    m_paused = paused;
    m_devicePaused = paused;
    if (m_device != 0)
        SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
}

// Only sets a goal for the callback, which lowers the level frame by frame: 0.25 s at 48,000
// frames per second is a step of 1/12,000. The device keeps running until Update sees that silence
// has been reached.
void AudioMixer::FadeOutAndPause(float fadeSeconds) {
    m_paused = true;
    const float frames = std::max(fadeSeconds, kMinFadeSeconds) * static_cast<float>(m_sampleRate);
    // The step is written before the target, whose release store pairs with the acquire load in
    // MixBlock: a callback that sees the new target also sees its step.
    m_fadeStep.store(1.0f / frames, std::memory_order_relaxed);
    m_fadeTarget.store(0.0f, std::memory_order_release);
}

void AudioMixer::ResumeAndFadeIn(float fadeSeconds) {
    m_paused = false;
    // Clears the mark left by an earlier fade-out, so a later pause does not stop the device on
    // the strength of it.
    m_fadedOut.store(false, std::memory_order_release);
    const float frames = std::max(fadeSeconds, kMinFadeSeconds) * static_cast<float>(m_sampleRate);
    m_fadeStep.store(1.0f / frames, std::memory_order_relaxed);
    // The fade continues from the level it has reached, so resuming halfway through a fade-out
    // rises from 0.5 instead of jumping to silence first.
    m_fadeTarget.store(1.0f, std::memory_order_release);
    if (m_devicePaused) {
        m_devicePaused = false;
        if (m_device != 0)
            SDL_PauseAudioDevice(m_device, 0);
    }
}

// Does its work once per fade-out: the device is paused only if the pause still stands, has not
// been applied yet and the callback has reported silence. A resume in the meantime clears m_paused
// and makes this return.
void AudioMixer::Update() {
    if (!m_paused || m_devicePaused || !fadedOut())
        return;
    m_devicePaused = true;
    if (m_device != 0)
        SDL_PauseAudioDevice(m_device, 1);
}

void AudioMixer::PlayOneShot(const AudioClip& clip, float volume, float pitch, AudioBus bus) {
    if (clip.empty() || clip.sampleRate <= 0)
        return;
    // std::clamp lets NaN through, and a NaN pitch would spoil the play position, so values that
    // are not finite are replaced before clamping.
    if (!std::isfinite(pitch))
        pitch = 1.0f;
    if (!std::isfinite(volume))
        volume = 0.0f;
    Command command;
    command.type = CommandType::PlayOneShot;
    command.bus = bus;
    command.clip = &clip;
    command.volume = std::clamp(volume, 0.0f, 1.0f);
    command.value = std::clamp(pitch, kMinPitch, kMaxPitch);
    // Sounds requested during a pause are dropped; queued, they would all start together on
    // resume.
    if (m_paused && m_device != 0)
        return;
    Post(command);
}

void AudioMixer::PlayOneShot(SoundEffect effect, float volume, float pitch, AudioBus bus) {
    // Checked before the effect is fetched, so nothing is asked of SoundSynth while the mixer is
    // closed.
    if (!isOpen())
        return;
    PlayOneShot(SoundSynth::Get(effect), volume, pitch, bus);
}

void AudioMixer::PlayMusic(const AudioClip& clip, float volume) {
    if (clip.empty() || clip.sampleRate <= 0)
        return;
    Command command;
    command.type = CommandType::PlayMusic;
    command.bus = AudioBus::Music;
    // Only the pointer is queued, so the clip must outlive its playback. Unlike one-shots, music
    // is also accepted while paused.
    command.clip = &clip;
    command.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    Post(command);
}

// The fade time travels in the command and is turned into a step per frame by Apply, which uses
// the rate of the open device.
void AudioMixer::StopMusic(float fadeSeconds) {
    Command command;
    command.type = CommandType::StopMusic;
    command.value = std::isfinite(fadeSeconds) ? std::max(fadeSeconds, kMinFadeSeconds) : kMinFadeSeconds;
    Post(command);
}

void AudioMixer::StopAll() {
    Command command;
    command.type = CommandType::StopAll;
    Post(command);
}

bool AudioMixer::BusIndex(std::string_view name, size_t& index) {
    if (name == "Master")
        index = Index(AudioBus::Master);
    else if (name == "Music")
        index = Index(AudioBus::Music);
    else if (name == "Sfx")
        index = Index(AudioBus::Sfx);
    else
        return false;
    return true;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    size_t index = 0;
    if (!BusIndex(name, index))
        return false;
    // NaN is refused before the clamp, which would pass it on. Infinite values are accepted and
    // end up at the nearest limit.
    if (std::isnan(decibels)) {
        Log::Warning("audio: level for '{}' is not a number; kept as it was", name);
        return false;
    }
    const float clamped = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    // The decibel value is kept for GetFloat and the gain for the mixer, so the callback does not
    // have to compute a power for each block.
    m_decibels[index].store(clamped, std::memory_order_relaxed);
    m_targetGain[index].store(DecibelsToGain(clamped), std::memory_order_relaxed);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    size_t index = 0;
    if (!BusIndex(name, index))
        return false;
    decibels = m_decibels[index].load(std::memory_order_relaxed);
    return true;
}

// The usual amplitude scale: 0 dB gives 1 and -20 dB gives 10^(-1) = 0.1. At kMinDecibels and
// below the result is exactly 0, so the lowest setting is true silence.
float AudioMixer::DecibelsToGain(float decibels) {
    if (std::isnan(decibels) || decibels <= kMinDecibels)
        return 0.0f;
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

void AudioMixer::Post(const Command& command) {
    if (TryPush(command))
        return;
    if (m_device == 0 && !m_closing.joinable()) {
        // Nobody mixes without a device, so this thread owns the voices: apply what is queued here
        // rather than letting the queue fill up.
        DrainCommands();
        TryPush(command);
        return;
    }
    // With a device open, or one still closing, the callback may be using the voices, so a full
    // queue cannot be drained from here. The command is lost and only counted.
    m_droppedCommands.fetch_add(1, std::memory_order_relaxed);
}

// Works for one posting thread and one draining thread. A slot is always left free so that equal
// indices can only mean empty; the queue thus holds kQueueSize - 1 commands.
bool AudioMixer::TryPush(const Command& command) {
    const size_t tail = m_queueTail.load(std::memory_order_relaxed);
    const size_t next = (tail + 1) % kQueueSize;
    if (next == m_queueHead.load(std::memory_order_acquire))
        return false;
    m_queue[tail] = command;
    // Published after the slot is written, so the reader never sees an index whose command is
    // incomplete.
    m_queueTail.store(next, std::memory_order_release);
    return true;
}

void AudioMixer::DrainCommands() {
    size_t head = m_queueHead.load(std::memory_order_relaxed);
    // The tail is read once, so commands that arrive during the loop wait for the next drain and
    // the work per callback stays bounded.
    const size_t tail = m_queueTail.load(std::memory_order_acquire);
    while (head != tail) {
        Apply(m_queue[head]);
        head = (head + 1) % kQueueSize;
    }
    // Slots are handed back only after their commands have been applied, so the writer cannot
    // overwrite one that is being read.
    m_queueHead.store(head, std::memory_order_release);
}

float AudioMixer::CurrentValue(const Voice& voice) const {
    return voice.clip != nullptr ? SampleAt(*voice.clip, voice.position) * voice.volume : 0.0f;
}

float AudioMixer::CurrentMusicValue() const {
    return m_music.clip != nullptr
               ? LoopedSampleAt(*m_music.clip, m_music.position) * m_music.volume * m_music.fade
               : 0.0f;
}

void AudioMixer::AddTail(AudioBus bus, float value) {
    const size_t index = Index(bus);
    m_tail[index] += value;
    m_tailStep[index] = m_tail[index] / static_cast<float>(kTailFrames);
}

void AudioMixer::Apply(const Command& command) {
    switch (command.type) {
    case CommandType::PlayOneShot: {
        // A free voice, or else the one that started first.
        Voice* target = &m_voices[0];
        for (Voice& voice : m_voices) {
            if (voice.clip == nullptr) {
                target = &voice;
                break;
            }
            if (voice.startOrder < target->startOrder)
                target = &voice;
        }
        // The stolen voice leaves its tail on its old bus, so this has to run before the fields
        // are overwritten.
        if (target->clip != nullptr)
            AddTail(target->bus, CurrentValue(*target));
        target->clip = command.clip;
        target->position = 0.0;
        // Clip frames to advance per output frame. A 24,000 Hz clip at pitch 2 on a 48,000 Hz
        // device gives 2 * 24000 / 48000 = 1.
        target->step = static_cast<double>(command.value) * command.clip->sampleRate / m_sampleRate;
        target->volume = command.volume;
        target->bus = command.bus;
        target->startOrder = ++m_startCounter;
        break;
    }
    case CommandType::PlayMusic:
        // Asking for the track that is already playing changes only its volume and does not
        // restart it. A track that is fading out has a target of 0, so it takes the path below and
        // starts again from the beginning.
        if (m_music.clip == command.clip && m_music.fadeTarget > 0.0f) {
            m_music.volume = command.volume;
            break;
        }
        if (m_music.clip != nullptr)
            AddTail(AudioBus::Music, CurrentMusicValue());
        m_music.clip = command.clip;
        m_music.position = 0.0;
        m_music.step = static_cast<double>(command.clip->sampleRate) / m_sampleRate;
        m_music.volume = command.volume;
        m_music.fade = 0.0f;
        m_music.fadeTarget = 1.0f;
        m_music.fadeStep = 1.0f / (kMusicFadeInSeconds * static_cast<float>(m_sampleRate));
        break;
    case CommandType::StopMusic:
        if (m_music.clip != nullptr) {
            // The voice is kept until MixBlock has faded it to zero, then released there.
            m_music.fadeTarget = 0.0f;
            m_music.fadeStep = 1.0f / (command.value * static_cast<float>(m_sampleRate));
        }
        break;
    case CommandType::StopAll:
        for (Voice& voice : m_voices) {
            if (voice.clip != nullptr)
                AddTail(voice.bus, CurrentValue(voice));
            voice.clip = nullptr;
        }
        if (m_music.clip != nullptr)
            AddTail(AudioBus::Music, CurrentMusicValue());
        // The tail has to be taken before this, as clearing the voice loses the position and fade
        // it is computed from.
        m_music = MusicVoice{};
        break;
    }
}

// Call only when no callback can run, since it writes both ends of the queue and all voice state
// without synchronisation.
void AudioMixer::ResetVoices() {
    m_queueHead.store(0);
    m_queueTail.store(0);
    m_voices.fill(Voice{});
    m_music = MusicVoice{};
    m_tail.fill(0.0f);
    m_tailStep.fill(0.0f);
    m_busSounded.fill(false);
    // Applied gains jump to their targets so that playback does not open with a ramp from an old
    // level.
    for (size_t i = 0; i < kBusCount; ++i)
        m_appliedGain[i] = m_targetGain[i].load(std::memory_order_relaxed);
    m_activeVoices.store(0, std::memory_order_relaxed);
}

void AudioMixer::DeviceCallback(void* userdata, uint8_t* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    // SDL passes the length in bytes: with two float channels a frame takes 8 bytes, so 4,096
    // bytes are 512 frames.
    const int frames = length / static_cast<int>(sizeof(float) * kChannels);
    mixer->MixInto(reinterpret_cast<float*>(stream), frames);
}

void AudioMixer::MixInto(float* out, int frames) {
    assert(out != nullptr || frames <= 0);
    // Commands take effect only at the start of a request, never between its blocks. They are
    // drained even when no frames are asked for.
    DrainCommands();
    int done = 0;
    while (done < frames) {
        // Splits the request into pieces that fit MixBlock's fixed arrays; the last one may be
        // shorter but is never empty.
        const int block = std::min(kBlockFrames, frames - done);
        MixBlock(out + static_cast<ptrdiff_t>(done) * kChannels, block);
        done += block;
    }
    int active = m_music.clip != nullptr ? 1 : 0;
    for (const Voice& voice : m_voices)
        active += voice.clip != nullptr ? 1 : 0;
    m_activeVoices.store(active, std::memory_order_relaxed);
    m_mixedFrames.fetch_add(static_cast<uint64_t>(std::max(frames, 0)), std::memory_order_relaxed);
}

void AudioMixer::MixBlock(float* out, int frames) {
    const auto count = static_cast<size_t>(std::max(frames, 0));
    // Fixed arrays on the stack, cleared for every block, so mixing does not allocate. The frame
    // count must not exceed kBlockFrames.
    std::array<std::array<float, kBlockFrames>, kBusCount> bus{};
    std::array<bool, kBusCount> sounding{};

    for (Voice& voice : m_voices) {
        if (voice.clip == nullptr)
            continue;
        const size_t index = Index(voice.bus);
        const double end = static_cast<double>(voice.clip->samples.size());
        for (size_t i = 0; i < count && voice.position < end; ++i) {
            bus[index][i] += SampleAt(*voice.clip, voice.position) * voice.volume;
            voice.position += voice.step;
        }
        sounding[index] = true;
        // The clip pointer doubles as the "in use" mark, so clearing it makes the voice free for
        // the next one-shot.
        if (voice.position >= end)
            voice.clip = nullptr;
    }

    if (m_music.clip != nullptr) {
        const size_t index = Index(AudioBus::Music);
        const auto length = static_cast<double>(m_music.clip->samples.size());
        for (size_t i = 0; i < count; ++i) {
            // The fade moves before the sample is used, and min and max stop it exactly on the
            // target, where neither branch applies any more.
            if (m_music.fade < m_music.fadeTarget)
                m_music.fade = std::min(m_music.fade + m_music.fadeStep, m_music.fadeTarget);
            else if (m_music.fade > m_music.fadeTarget)
                m_music.fade = std::max(m_music.fade - m_music.fadeStep, m_music.fadeTarget);
            bus[index][i] += LoopedSampleAt(*m_music.clip, m_music.position) * m_music.volume * m_music.fade;
            m_music.position += m_music.step;
            if (m_music.position >= length)
                m_music.position -= length;
        }
        sounding[index] = true;
        // Both values are tested because a track that has just started also has a fade of 0, but a
        // target of 1.
        if (m_music.fade <= 0.0f && m_music.fadeTarget <= 0.0f)
            m_music = MusicVoice{};
    }

    for (size_t index = 0; index < kBusCount; ++index) {
        if (m_tail[index] == 0.0f)
            continue;
        // A tail may span several blocks; what is left of it stays in m_tail for the next one.
        for (size_t i = 0; i < count && m_tail[index] != 0.0f; ++i) {
            bus[index][i] += m_tail[index];
            const float next = m_tail[index] - m_tailStep[index];
            // Stop exactly at zero once the tail crosses it.
            m_tail[index] = (next > 0.0f) == (m_tail[index] > 0.0f) ? next : 0.0f;
        }
        sounding[index] = true;
    }

    // Level per bus: a bus that was quiet in the last block takes its new level at once (nothing to
    // click); a sounding bus ramps across this block.
    const bool anySounding = sounding[0] || sounding[1] || sounding[2];
    // Every sound passes through the master gain, so the master bus counts as sounding when any
    // bus does.
    sounding[Index(AudioBus::Master)] = anySounding;
    std::array<float, kBusCount> from{};
    std::array<float, kBusCount> step{};
    for (size_t index = 0; index < kBusCount; ++index) {
        const float target = m_targetGain[index].load(std::memory_order_relaxed);
        if (!m_busSounded[index])
            m_appliedGain[index] = target;
        from[index] = m_appliedGain[index];
        // Going from 1 to 0.5 over 100 frames gives a step of -0.005. The frame counter below
        // starts at 1, so the first frame uses 0.995 and the last lands on 0.5, where the next
        // block begins.
        step[index] = (target - from[index]) / static_cast<float>(frames);
        m_appliedGain[index] = target;
        m_busSounded[index] = sounding[index];
    }

    const size_t master = Index(AudioBus::Master);
    const size_t music = Index(AudioBus::Music);
    const size_t sfx = Index(AudioBus::Sfx);
    // Read once, so the whole block fades towards a single target even if the other thread changes
    // it meanwhile.
    const float fadeTarget = m_fadeTarget.load(std::memory_order_acquire);
    const float fadeStep = m_fadeStep.load(std::memory_order_relaxed);
    for (size_t i = 0; i < count; ++i) {
        const auto t = static_cast<float>(i + 1);
        if (m_fade < fadeTarget)
            m_fade = std::min(m_fade + fadeStep, fadeTarget);
        else if (m_fade > fadeTarget)
            m_fade = std::max(m_fade - fadeStep, fadeTarget);
        // Music and effects get their own gain first and then the master's; sounds on the master
        // bus are added as they are and so are scaled only once.
        const float mixed = bus[sfx][i] * (from[sfx] + step[sfx] * t) +
                            bus[music][i] * (from[music] + step[music] * t) + bus[master][i];
        const float value = std::clamp(mixed * (from[master] + step[master] * t) * m_fade, -1.0f, 1.0f);
        out[i * kChannels] = value;
        out[i * kChannels + 1] = value;
    }
    // Tells Update that the last frame written was silent, so the device can be stopped without a
    // click.
    if (m_fade <= 0.0f && fadeTarget <= 0.0f)
        m_fadedOut.store(true, std::memory_order_release);
}

} // namespace engine
