/*
 * Drives the application frame by frame in two phases: first until the application manager and the
 * main scene exist, then with the bot playing until the recorder holds enough rows. The recorder's
 * row count is the measure of progress, and each change restarts the time budget. However the play
 * loop ends, the rows recorded so far are written and summarised.
 */
#include "app/EconomyReportRun.h"

#include "app/Application.h"
#include "app/GameEntry.h"
#include "engine/platform/SimulatedRewardedVideos.h"
#include "game/core/ApplicationManager.h"
#include "game/debug/AutoPlayer.h"
#include "game/debug/EconomyRecorder.h"
#include "game/debug/EconomyReport.h"
#include "game/debug/PlayerProfile.h"
#include "game/debug/ProfiledPlay.h"
#include "game/gameplay/GameManager.h"

#include <iostream>

namespace app {

using namespace game;

namespace {

// Game time a level may take before the report gives up on it (as --autoplay).
constexpr double kSecondsPerLevel = 600.0;

} // namespace

int EconomyReportRun::Run(Application& application, GameEntry& entry, int levels) {
    const LaunchOptions& options = application.options();
    const std::string profileName =
        options.profile.empty() ? std::string(PlayerProfile::kDefaultName) : options.profile;
    std::optional<PlayerProfile> profile = PlayerProfile::Named(profileName);
    if (!profile) {
        std::cerr << "economy report: no player profile '" << profileName << "'\n";
        return 2;
    }
    const double frameTime = options.frameTime;
    int64_t frames = 0;
    while (!ApplicationManager::isInitialized() || !GameManager::instance) {
        if (!application.RunFrame())
            return 1;
        // Time is counted in frames, not read from a clock: at 0.02 s a frame, 600 s is 30000
        // frames.
        if (static_cast<double>(++frames) * frameTime > kSecondsPerLevel) {
            std::cerr << "economy report: the main scene did not start\n";
            return 1;
        }
    }

    ProfiledPlay choices(*profile, options.seed);
    EconomyRecorder recorder(entry.rewardedVideos());
    recorder.Start();
    AutoPlayer& bot = AutoPlayer::Ensure();
    bot.playScreens = true;
    // The bot keeps a pointer to this local, so it must be cleared after the loop, before choices
    // is destroyed.
    bot.profiled = &choices;
    bot.SetPlaying(true);

    int exitCode = 0;
    size_t done = 0;
    int64_t levelStart = frames;
    while (recorder.rows().size() < static_cast<size_t>(levels)) {
        // When the application stops early, exitCode stays 0 and the report is still made from the
        // rows there are.
        if (!application.RunFrame())
            break;
        ++frames;
        recorder.Frame();
        if (recorder.rows().size() != done) {
            done = recorder.rows().size();
            // The budget is per level, so it starts again from the frame that closed the row.
            levelStart = frames;
        } else if (static_cast<double>(frames - levelStart) * frameTime > kSecondsPerLevel) {
            std::cerr << "economy report: level " << (done + 1) << " was not won within " << kSecondsPerLevel
                      << " s of game time\n";
            exitCode = 1;
            break;
        }
    }
    recorder.Finish();
    bot.SetPlaying(false);
    bot.profiled = nullptr;

    // A failed write returns 1 and skips the summary, whatever the play loop ended with.
    if (std::optional<std::string> error =
            EconomyReport::Write(options.reportOut, recorder.rows(), profile->name)) {
        std::cerr << "economy report: " << *error << "\n";
        return 1;
    }
    EconomyReport::Summary(recorder.rows(), recorder.startBalance(), profile->name, std::cout);
    std::cout << "  written: " << options.reportOut << "/" << EconomyReport::kCsvName << ", "
              << options.reportOut << "/" << EconomyReport::kSvgName << "\n";
    return exitCode;
}

} // namespace app
