/*
 * Checks the decision whether a machine may have a sound output, using described machines instead
 * of the real one. Each table row holds an environment, a set of existing paths and the expected
 * answer. Probe wraps the first two in lookup functions and hands them to
 * AudioOutputProbe::MayHaveOutput, so the lookups read nothing from the computer that runs the
 * test.
 */
#include "engine/audio/AudioOutputProbe.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

using namespace engine;

namespace {

struct Machine {
    const char* what;
    std::map<std::string, std::string> environment;
    std::set<std::string> paths;
    bool mayHaveOutput;
};

bool Probe(const Machine& machine) {
    return AudioOutputProbe::MayHaveOutput(
        [&](const char* name) -> const char* {
            auto it = machine.environment.find(name);
            // An unset variable gives null, while one set to nothing gives an empty string, so a
            // row can tell the two apart. The pointer leads into the machine's map, which outlives
            // the call.
            return it == machine.environment.end() ? nullptr : it->second.c_str();
        },
        [&](const std::string& path) { return machine.paths.count(path) > 0; });
}

} // namespace

TEST(AudioOutputProbeTest, FindsAnOutputWhereverSdlCouldOpenOneAndNoneOnABareMachine) {
    const std::map<std::string, std::string> desktop{{"XDG_RUNTIME_DIR", "/run/user/1000"},
                                                     {"HOME", "/home/u"}};
    // Paths match as whole strings: a row with /run/user/1000/bus does not also make
    // /run/user/1000 exist. A path that matters must be listed exactly as the probe asks for it.
    const Machine machines[] = {
        {"a container: no devices, no server", {{"HOME", "/root"}}, {"/usr/share/alsa/alsa.conf"}, false},
        {"a session folder without a sound server", desktop, {"/run/user/1000/bus"}, false},
        {"an empty driver name is no choice", {{"SDL_AUDIODRIVER", ""}, {"PULSE_SERVER", ""}}, {}, false},
        {"the user named a driver (dummy too)", {{"SDL_AUDIODRIVER", "dummy"}}, {}, true},
        {"PulseAudio in the session", desktop, {"/run/user/1000/pulse/native"}, true},
        {"PipeWire in the session", desktop, {"/run/user/1000/pipewire-0"}, true},
        {"a remote PulseAudio", {{"PULSE_SERVER", "tcp:host"}}, {}, true},
        {"a named PipeWire remote", {{"PIPEWIRE_REMOTE", "pipewire-1"}}, {}, true},
        {"system-wide PulseAudio", {}, {"/run/pulse/native"}, true},
        {"ALSA devices", {}, {"/dev/snd"}, true},
        {"an OSS device", {}, {"/dev/dsp"}, true},
        {"a sndio server", {}, {"/tmp/sndio"}, true},
        {"an ALSA configuration of the user's", {{"HOME", "/home/u"}}, {"/home/u/.asoundrc"}, true},
        {"an ALSA configuration of the machine's", {}, {"/etc/asound.conf"}, true},
        {"an ALSA configuration named by the environment", {{"ALSA_CONFIG_PATH", "/opt/a.conf"}}, {}, true},
    };
    for (const Machine& machine : machines)
        EXPECT_EQ(Probe(machine), machine.mayHaveOutput) << machine.what;
}
