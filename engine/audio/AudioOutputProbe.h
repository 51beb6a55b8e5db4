// Whether this machine may have a sound output, decided from a few paths and environment variables
// without starting SDL's audio. Starting it where there is nothing to open costs a failed open and a
// shutdown that waits on SDL's device-watching thread (about a tenth of a second at every start), so the
// mixer skips the attempt when the answer is no; the game then plays silent exactly as after a failed
// open.
//
// On Linux the answer is yes when the user named a driver (SDL_AUDIODRIVER), when a sound server is
// reachable (PULSE_SERVER or PIPEWIRE_REMOTE set, a PulseAudio or PipeWire socket in XDG_RUNTIME_DIR or
// the system-wide PulseAudio socket), when there are sound devices (/dev/snd, /dev/dsp), a sndio server
// (AUDIODEVICE, /tmp/sndio) or an ALSA configuration of one's own (ALSA_CONFIG_PATH, ~/.asoundrc,
// /etc/asound.conf) that may route anywhere. Elsewhere it is always yes.
#pragma once

#include <functional>
#include <string>

namespace engine {

class AudioOutputProbe {
public:
    // An environment variable's value, or null when it is not set.
    using Environment = std::function<const char*(const char* name)>;
    using PathExists = std::function<bool(const std::string& path)>;

    // This process's environment and file system.
    static bool MayHaveOutput();
    // The same decision on a given environment and file system (Linux rules on every system).
    static bool MayHaveOutput(const Environment& environment, const PathExists& exists);
};

} // namespace engine
