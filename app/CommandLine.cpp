/*
 * Turns the program's arguments into LaunchOptions, or into an exit code when the run should end
 * before it begins. CLI11 splits the arguments and stores option values as plain text; the help,
 * version and data check requests are answered first, before any value is looked at. The remaining
 * values are then converted and range-checked by the small parsers, which report to one Checker
 * that keeps the first problem. Rules between options, such as one way of driving the run at a
 * time, come last. A single test at the end prints the kept problem and returns 2, so options may
 * be partly filled when an exit code comes back.
 */
#include "app/CommandLine.h"

#include "app/ContentFolder.h"
#include "app/DataCheckCommand.h"
#include "game/debug/PlayerProfile.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <limits>
#include <ostream>
#include <string_view>
#include <system_error>

#ifndef FOAMLANE_VERSION
// Used when the build defines no version of its own; --version then prints "foamlane unknown".
#define FOAMLANE_VERSION "unknown"
#endif

namespace app {

namespace {

// Whole text as one integer: no sign other than a leading '-', no spaces, nothing after it.
template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    // from_chars takes a minus sign only for signed types, so "-1" fails for the uint64_t seed but
    // parses for the time zone offset.
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for T sets ec and is refused, not wrapped. The end test refuses trailing
    // text: "12a" stops at the 'a', short of the end.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Whole text as one finite number. from_chars ignores the locale, so the decimal mark is a point
// everywhere, and exponents such as "2e-2" are accepted.
std::optional<double> ParseDecimal(std::string_view text) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" as valid numbers; isfinite keeps them out, so range
    // checks in the callers never meet a NaN.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Seconds as a decimal ("0.02") or a fraction ("1/50").
std::optional<double> ParseSeconds(std::string_view text) {
    // Split at the first slash: "1/50" gives 1 and 50, hence 0.02. In "1/2/3" the second part is
    // "2/3", which ParseDecimal refuses, and an empty side as in "/50" fails too.
    size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return ParseDecimal(text);
    std::optional<double> numerator = ParseDecimal(text.substr(0, slash));
    std::optional<double> denominator = ParseDecimal(text.substr(slash + 1));
    if (!numerator || !denominator || *denominator == 0.0)
        return std::nullopt;
    // Two finite numbers can still divide to infinity, and the sign is not checked here; the
    // caller has to test the range.
    return *numerator / *denominator;
}

// Collects the first problem with the option values, as "<option>: expected ..., got '<value>'".
class Checker {
public:
    // An empty message stands for "no problem", so a message passed to FailText must not be empty
    // or the failure is lost.
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

    void Fail(std::string_view option, std::string_view expected, std::string_view got) {
        // Later problems are dropped, so the user sees the one met first in the order of the
        // checks, not in the order typed.
        if (m_error.empty())
            m_error = fmt::format("{}: expected {}, got '{}'", option, expected, got);
    }
    void FailText(std::string message) {
        if (m_error.empty())
            m_error = std::move(message);
    }

    // Parses text and accepts it from min to max, both included. Text that is no number, one that
    // overflows T and one out of range all give the same message, with the text as typed.
    template <typename T>
    std::optional<T> Integer(std::string_view option, const std::string& text, T min, T max,
                             std::string_view expected) {
        std::optional<T> value = ParseInteger<T>(text);
        if (!value || *value < min || *value > max) {
            Fail(option, expected, text);
            return std::nullopt;
        }
        return value;
    }

private:
    // Empty until the first failure, then never changed.
    std::string m_error;
};

} // namespace

// Returns nothing when the run should go ahead, otherwise the exit code to end with: 0 after help
// or version, 2 for bad arguments, or whatever the data check returns.
std::optional<int> CommandLine::Parse(int argc, const char* const* argv, LaunchOptions& options,
                                      std::ostream& out, std::ostream& err) {
    CLI::App cli{"Foam Lane: brush your way down the lane.", "foamlane"};
    cli.set_help_flag("-h,--help", "Show this help and exit");

    bool headless = false, version = false, verbose = false, showcase = false, noPauseOnFocusLoss = false;
    // Numbers are taken as text too, so that the range checks and the wording of their errors stay
    // in this function instead of CLI11's own conversion.
    std::string frameDt, dataDir, content, seed, clock, tzOffset, ads, control, script, frames, autoplay,
        screenshot, window;
    std::vector<std::string> remote;

    cli.add_flag("--headless", headless, "No window, no audio; constant frame time");
    auto* frameDtOpt = cli.add_option("--frame-dt", frameDt, "Frame time of the headless loop (default 1/60)")
                           ->type_name("SECONDS");
    auto* dataDirOpt =
        cli.add_option("--data-dir", dataDir, "Persistent data folder (default: the SDL pref path)")
            ->type_name("DIR");
    auto* contentOpt =
        cli.add_option("--content", content, "Authored data folder (default: the data/ beside the binary)")
            ->type_name("DIR");
    auto* seedOpt =
        cli.add_option("--seed", seed, "Seed of every random draw (default: from the clock)")->type_name("N");
    // allow_extra_args(false) makes each --remote take exactly one value. A vector option would
    // otherwise go on swallowing the plain arguments after it.
    cli.add_option("--remote", remote, "A remote setting, repeatable (e.g. FastProgression=1)")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    auto* clockOpt = cli.add_option("--clock", clock, "Start a settable wall clock at this instant")
                         ->type_name("UTC_SECONDS");
    auto* tzOpt = cli.add_option("--tz-offset", tzOffset, "Local time offset of the clock (default 0)")
                      ->type_name("MINUTES");
    auto* adsOpt = cli.add_option("--ads", ads, "Simulated rewarded videos: ready or never (default ready)")
                       ->type_name("ready|never");
    auto* controlOpt = cli.add_option("--control", control,
                                      "Read protocol commands from standard input, answer on standard output")
                           ->type_name("-");
    auto* scriptOpt =
        cli.add_option("--script", script, "Read protocol commands from FILE")->type_name("FILE");
    auto* framesOpt = cli.add_option("--frames", frames, "Run N frames, then quit")->type_name("N");
    auto* autoplayOpt =
        cli.add_option("--autoplay", autoplay, "The bot plays N levels, then quits")->type_name("N");
    auto* screenshotOpt = cli.add_option("--screenshot", screenshot,
                                         "With --frames or a control mode: write the last frame as PNG")
                              ->type_name("FILE");
    auto* windowOpt = cli.add_option("--window", window, "Window size (default 540x960)")->type_name("WxH");
    cli.add_flag("--no-pause-on-focus-loss", noPauseOnFocusLoss,
                 "Keep the game running when the window loses the focus or is minimised");
    cli.add_flag("--verbose", verbose, "Info lines on standard error too");
    bool cheats = false;
    cli.add_flag("--cheats", cheats,
                 "Five quick taps on the home screen's bottom-right corner open the developer menu");
    cli.add_flag("--showcase", showcase, "Run the engine showcase scene instead of the game");
    cli.add_flag("--version", version, "Show the version and exit");
    std::string economyReport, reportOut, profile, checkData;
    auto* economyOpt =
        cli.add_option("--economy-report", economyReport,
                       "The bot plays N levels and writes economy.csv and economy.svg to --out")
            ->type_name("N");
    auto* outOpt = cli.add_option("--out", reportOut, "Folder of the economy report")->type_name("DIR");
    auto* profileOpt = cli.add_option("--profile", profile, "Player of the economy report (default casual)")
                           ->type_name("casual|good|whale");
    // expected(0, 1) makes the folder optional: a bare --check-data counts as given and leaves
    // checkData empty.
    auto* checkDataOpt =
        cli.add_option("--check-data", checkData,
                       "Check every data file (default: the data/ beside the binary), then exit")
            ->type_name("DIR")
            ->expected(0, 1);
    std::string record, replay;
    auto* recordOpt =
        cli.add_option("--record", record, "Write everything the run needs to be played again to FILE")
            ->type_name("FILE");
    auto* replayOpt = cli.add_option("--replay", replay,
                                     "Play a recorded run again and check it ends the same (exit 1 if not)")
                          ->type_name("FILE");

    try {
        // CallForHelp derives from ParseError, so its handler has to come first; the other way
        // round --help would print an error and return 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        err << "foamlane: " << error.what() << " (see --help)\n";
        return 2;
    }
    if (version) {
        out << "foamlane " << FOAMLANE_VERSION << "\n";
        return 0;
    }

    // Runs before the value checks, so a bad --seed beside --check-data goes unreported. count()
    // decides, not the text, because an empty text here means the default folder.
    if (checkDataOpt->count())
        return DataCheckCommand::Run(checkData.empty() ? DefaultContentFolder(ExecutableFolder())
                                                       : std::filesystem::path(checkData),
                                     out);

    Checker check;
    options.headless = headless;
    options.verbose = verbose;
    options.showcase = showcase;
    options.pauseOnFocusLoss = !noPauseOnFocusLoss;

    if (frameDtOpt->count()) {
        std::optional<double> seconds = ParseSeconds(frameDt);
        // ParseSeconds lets zero, negative and infinite results through; this range stops them.
        if (!seconds || *seconds <= 0.0 || *seconds > 1.0)
            check.Fail("--frame-dt", "seconds greater than 0 and at most 1 (such as 0.02 or 1/50)", frameDt);
        else
            options.frameTime = static_cast<float>(*seconds);
    }
    if (windowOpt->count()) {
        // "540x960" splits at index 3 into "540" and "960". Without an x both sides stay empty and
        // fail below; "540x960x2" fails because "960x2" is not a whole number.
        size_t x = window.find_first_of("xX");
        std::optional<int> w, h;
        if (x != std::string::npos) {
            w = ParseInteger<int>(std::string_view(window).substr(0, x));
            h = ParseInteger<int>(std::string_view(window).substr(x + 1));
        }
        // The message below spells this limit out as text, so the two have to change together.
        constexpr int kMaxSide = 16384;
        if (!w || !h || *w <= 0 || *h <= 0 || *w > kMaxSide || *h > kMaxSide) {
            check.Fail("--window", "WIDTHxHEIGHT in pixels, each from 1 to 16384 (such as 540x960)", window);
        } else {
            options.windowWidth = *w;
            options.windowHeight = *h;
        }
    }
    if (dataDirOpt->count()) {
        // An empty dataDir later means "use the default folder", so an empty value given on
        // purpose is refused here. The folder need not exist yet: Application creates it.
        if (dataDir.empty())
            check.Fail("--data-dir", "a folder", dataDir);
        options.dataDir = dataDir;
    }
    if (contentOpt->count()) {
        std::error_code ec;
        // The error_code overload does not throw; a path that cannot be examined counts as not a
        // folder.
        if (!std::filesystem::is_directory(content, ec))
            check.Fail("--content", "an existing folder", content);
        options.contentDir = content;
    }
    if (seedOpt->count()) {
        if (auto value = check.Integer<uint64_t>("--seed", seed, 0, std::numeric_limits<uint64_t>::max(),
                                                 "a whole number from 0 to 18446744073709551615")) {
            options.seed = *value;
            // Kept apart from the value because 0 is a valid seed; without this flag Application
            // replaces the seed with one from the clock.
            options.seedGiven = true;
        }
    }
    for (const std::string& setting : remote) {
        // Only the first '=' splits: "A=b=c" gives key "A" and value "b=c", and "A=" gives an
        // empty value. A repeated key is kept as a further entry, in the order given.
        size_t equals = setting.find('=');
        if (equals == std::string::npos || equals == 0) {
            check.Fail("--remote", "KEY=VALUE with a non-empty KEY (such as FastProgression=1)", setting);
            continue;
        }
        options.remoteSettings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
    }
#ifdef NDEBUG
    options.cheats = cheats;
#else
    // Builds with assertions on have the developer menu enabled whether or not --cheats is given.
    options.cheats = true;
#endif
    // A refused value leaves clockUtc empty, as if the option were absent; that does no harm
    // because the failure ends the run below.
    if (clockOpt->count())
        options.clockUtc = check.Integer<int64_t>("--clock", clock, 0, std::numeric_limits<uint32_t>::max(),
                                                  "UTC seconds from 0 to 4294967295");
    // 840 minutes are 14 hours either way.
    if (tzOpt->count())
        options.tzOffsetMinutes =
            check.Integer<int>("--tz-offset", tzOffset, -840, 840, "minutes from -840 to 840");
    if (adsOpt->count()) {
        if (ads == "ready")
            options.ads = AdsMode::Ready;
        else if (ads == "never")
            options.ads = AdsMode::Never;
        else
            check.Fail("--ads", "'ready' or 'never'", ads);
    }
    if (controlOpt->count()) {
        if (control != "-")
            check.Fail("--control", "'-' (commands on standard input)", control);
        options.controlStdin = true;
    }
    if (scriptOpt->count()) {
        std::error_code ec;
        // Only a regular file passes, so a pipe or a device is refused; commands from a stream go
        // through --control.
        if (!std::filesystem::is_regular_file(script, ec))
            check.Fail("--script", "an existing file", script);
        options.scriptPath = script;
    }
    // Zero is allowed: Application tests whether frames holds a value, not what it is, so --frames
    // 0 runs no frame in the loop and still quits in the normal way.
    if (framesOpt->count())
        options.frames = check.Integer<int64_t>("--frames", frames, 0, 1'000'000'000,
                                                "a whole number from 0 to 1000000000");
    if (autoplayOpt->count())
        options.autoplayLevels = check.Integer<int>("--autoplay", autoplay, 1, 1'000'000,
                                                    "a whole number of levels from 1 to 1000000");
    if (screenshotOpt->count()) {
        if (screenshot.empty())
            check.Fail("--screenshot", "a file name", screenshot);
        options.screenshotPath = screenshot;
    }

    // The report is an autoplay run with an output folder, so it fills the same autoplayLevels
    // field that --autoplay uses.
    if (economyOpt->count()) {
        options.autoplayLevels = check.Integer<int>("--economy-report", economyReport, 1, 100'000,
                                                    "a whole number of levels from 1 to 100000");
        if (!outOpt->count() || reportOut.empty())
            check.FailText("--economy-report: needs --out DIR");
        options.reportOut = reportOut;
        // Keeps the bot's save out of the player's default data folder: --out rep stores it in
        // rep/save. An explicit --data-dir wins.
        if (!dataDirOpt->count())
            options.dataDir = (std::filesystem::path(reportOut) / "save").string();
    } else if (outOpt->count() || profileOpt->count()) {
        // With both options present and no report, the message names --out.
        check.FailText(std::string(outOpt->count() ? "--out" : "--profile") + ": needs --economy-report N");
    }
    if (profileOpt->count()) {
        if (!game::PlayerProfile::Named(profile))
            check.Fail("--profile", "'casual', 'good' or 'whale'", profile);
        options.profile = profile;
    }
    if (recordOpt->count()) {
        if (record.empty())
            check.Fail("--record", "a file name", record);
        options.recordPath = record;
    }
    if (replayOpt->count()) {
        if (replay.empty())
            check.Fail("--replay", "a file name", replay);
        options.replayPath = replay;
        // The recording holds everything about the run but where its files are and whether it has a window.
        const std::pair<const char*, CLI::Option*> recorded[] = {
            {"--record", recordOpt},
            {"--control", controlOpt},
            {"--script", scriptOpt},
            {"--frames", framesOpt},
            {"--autoplay", autoplayOpt},
            {"--seed", seedOpt},
            {"--clock", clockOpt},
            {"--tz-offset", tzOpt},
            {"--ads", adsOpt},
            {"--frame-dt", frameDtOpt},
            {"--window", windowOpt},
            {"--screenshot", screenshotOpt},
            {"--remote", cli.get_option("--remote")},
            {"--cheats", cli.get_option("--cheats")},
            {"--showcase", cli.get_option("--showcase")},
            {"--no-pause-on-focus-loss", cli.get_option("--no-pause-on-focus-loss")},
            {"--economy-report", economyOpt},
            {"--profile", profileOpt}};
        // No break is needed, since FailText keeps the first match in table order. The options
        // left free include --headless, --verbose, --data-dir and --content; --out is absent from
        // the table because without --economy-report it has already failed above.
        for (const auto& [name, option] : recorded)
            if (option->count())
                check.FailText(
                    fmt::format("--replay: cannot be used together with {} (the recording holds it)", name));
    }

    // One way to drive the run at a time.
    const std::pair<const char*, CLI::Option*> modes[] = {{"--control", controlOpt},
                                                          {"--script", scriptOpt},
                                                          {"--frames", framesOpt},
                                                          {"--autoplay", autoplayOpt},
                                                          {"--economy-report", economyOpt}};
    // The last mode found so far, null while none was given.
    const char* mode = nullptr;
    for (const auto& [name, option] : modes) {
        if (!option->count())
            continue;
        // Table order decides the wording: "--frames 5 --script f" reports that --frames cannot be
        // used together with --script. Without this check --autoplay and --economy-report would
        // overwrite each other's level count.
        if (mode)
            check.FailText(fmt::format("{}: cannot be used together with {}", name, mode));
        mode = name;
    }
    // A plain window run and the autoplay modes are refused here.
    if (screenshotOpt->count() && !framesOpt->count() && !controlOpt->count() && !scriptOpt->count())
        check.FailText("--screenshot: needs --frames N, --control - or --script FILE");

    // Every check above only records its problem; this is where one stops the run. A new check has
    // to come before this line to have an effect.
    if (check.failed()) {
        err << "foamlane: " << check.error() << "\n";
        return 2;
    }
    return std::nullopt;
}

} // namespace app
