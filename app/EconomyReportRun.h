// --economy-report N: the bot plays N levels as a player profile (game/debug/PlayerProfile.h) through the
// application's frames, recording each won level (game/debug/EconomyRecorder.h); then it writes
// economy.csv and economy.svg to --out and prints a summary on standard output. A level's row closes when
// the next run starts, so the bot plays into level N+1 before the report ends. Exit 1 when a level is not
// won within the autoplay budget of game time, or when the report cannot be written.
#pragma once

namespace app {

class Application;
class GameEntry;

class EconomyReportRun {
public:
    static int Run(Application& application, GameEntry& entry, int levels);
};

} // namespace app
