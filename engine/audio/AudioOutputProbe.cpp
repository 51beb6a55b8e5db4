/*
 * Answers from environment variables and file paths alone: the form without arguments hands the
 * process's own environment and file system to the two-argument form, which returns true at the
 * first hit.
 */
#include "engine/audio/AudioOutputProbe.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <system_error>

namespace engine {

bool AudioOutputProbe::MayHaveOutput() {
#if defined(__linux__) && !defined(__ANDROID__)
    return MayHaveOutput([](const char* name) { return std::getenv(name); },
                         [](const std::string& path) {
                             // With an error code, exists() returns false instead of throwing when
                             // a path can't be examined, so that path counts as absent.
                             std::error_code ec;
                             return std::filesystem::exists(path, ec);
                         });
#else
    return true;
#endif
}

bool AudioOutputProbe::MayHaveOutput(const Environment& environment, const PathExists& exists) {
    auto set = [&](const char* name) {
        const char* value = environment(name);
        // An empty value counts as unset, so an empty XDG_RUNTIME_DIR doesn't lead to a lookup of
        // "/pulse/native" at the root.
        return value != nullptr && *value != '\0';
    };
    for (const char* name :
         {"SDL_AUDIODRIVER", "PULSE_SERVER", "PIPEWIRE_REMOTE", "AUDIODEVICE", "ALSA_CONFIG_PATH"})
        if (set(name))
            return true;
    if (set("XDG_RUNTIME_DIR")) {
        // Needs the set() check first, as a std::string can't be built from null.
        const std::string runtimeDir = environment("XDG_RUNTIME_DIR");
        if (exists(runtimeDir + "/pulse/native") || exists(runtimeDir + "/pipewire-0"))
            return true;
    }
    if (set("HOME") && exists(std::string(environment("HOME")) + "/.asoundrc"))
        return true;
    for (const char* path : {"/dev/snd", "/dev/dsp", "/run/pulse/native", "/var/run/pulse/native",
                             "/tmp/sndio", "/etc/asound.conf"})
        if (exists(path))
            return true;
    return false;
}

} // namespace engine
