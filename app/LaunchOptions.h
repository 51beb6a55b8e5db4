// What the command line asked for, checked and converted, for the application loop and for the game
// layer to read. Application::Run fills in the defaults that need the machine (data and content
// folders, the seed) before anything reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// Simulated rewarded videos: ready after a short load, or never ready.
enum class AdsMode { Ready, Never };

struct LaunchOptions {
    bool headless = false;
    // Frame time of the headless loop, seconds (--frame-dt).
    float frameTime = 1.0f / 60.0f;
    // Window (or headless screen) size in pixels (--window).
    int windowWidth = 540;
    int windowHeight = 960;
    // Persistent data folder (--data-dir; default the SDL pref path). Exists once Run has started.
    std::string dataDir;
    // Authored data folder (--content; default the data/ beside the binary).
    std::string contentDir;
    // Seed of every random draw (--seed; default from the clock, filled in by Run).
    uint64_t seed = 0;
    bool seedGiven = false;
    // --remote KEY=VALUE, in the order given (a later one wins).
    std::vector<std::pair<std::string, std::string>> remoteSettings;
    // --clock: the settable wall clock starts at this UTC second.
    std::optional<int64_t> clockUtc;
    // --tz-offset: local offset of the clock, minutes east of UTC (0 with --clock alone; without
    // --clock it fixes the offset of the system clock).
    std::optional<int> tzOffsetMinutes;
    AdsMode ads = AdsMode::Ready;
    // --control - : protocol commands on standard input.
    bool controlStdin = false;
    // --script FILE: protocol commands from a file.
    std::string scriptPath;
    // --frames N: run N frames, then quit.
    std::optional<int64_t> frames;
    // --cheats: the hidden gesture on the home screen opens the developer menu (always on in builds
    // without NDEBUG). The protocol's `cheat` command opens it either way.
    bool cheats = false;
    // --autoplay N: the bot plays N levels, then quits.
    std::optional<int> autoplayLevels;
    // --screenshot FILE: the last frame as PNG, written when the application quits.
    std::string screenshotPath;
    // --verbose: info lines on standard error too.
    bool verbose = false;
    // --showcase: the engine showcase scene instead of the game's scenes.
    bool showcase = false;
    // Leaving the window (focus lost, minimised) pauses the game; --no-pause-on-focus-loss keeps it
    // running (the pause callbacks still run). --frames and --autoplay keep running either way.
    bool pauseOnFocusLoss = true;
    // --economy-report N: the bot plays N levels (autoplayLevels is N too) as the --profile player (empty:
    // the default profile) and writes the report to --out (non-empty in this mode only). The save it plays
    // is --data-dir, by default a fresh one in <out>/save.
    std::string reportOut;
    std::string profile;
    // --record FILE: the run is written to FILE as it goes, for --replay (app/ReplayFormat.h).
    std::string recordPath;
    // --replay FILE: plays a recorded run again instead of a new one; FILE gives every other option.
    std::string replayPath;

    bool IsControlled() const { return controlStdin || !scriptPath.empty(); }
};

} // namespace app
