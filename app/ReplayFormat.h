// The file of a recorded run (--record FILE, played back with --replay FILE): JSON lines, UTF-8, one
// object per line, in this order.
//
// 1. The header, everything the run started from:
//      {"replay":"foamlane","format":1,"version":"0.1.0","seed":N,
//       "clock":{"utc":S,"tzOffsetMinutes":M},
//       "run":{"mode":"window"|"frames"|"autoplay"|"protocol","frames":N,"levels":N},
//       "options":{"headless":B,"frameTime":T,"window":[W,H],"ads":"ready"|"never","cheats":B,
//                  "pauseOnFocusLoss":B,"remote":[[KEY,VALUE],...]},
//       "screen":[W,H],
//       "content":{"config.json":"<FNV-1a 64 in hex>",...},   every file of the content folder
//       "data":{"product.sav":"<base64>",...}}                the data folder's save files, as found
//    "frames" is there in mode frames, "levels" in mode autoplay.
// 2. One line per thing that reached the game from outside, each with "f", the index of the frame it
//    went into (0-based; what arrives while no frame runs, such as in the background, goes with the
//    next frame; the frame after the last one holds what came with the closing of the window):
//      {"f":N,"dt":T}                                  the frame time from frame N on
//      {"f":N,"in":"down"|"move"|"up","finger":I,"x":X,"y":Y}   pointer, input pixels, y up
//      {"f":N,"in":"key","key":"W","down":B}
//      {"f":N,"in":"axes","x":X,"y":Y}                 gamepad stick
//      {"f":N,"in":"text","text":"..."}
//      {"f":N,"window":"focusLost"|"focusGained"|"minimized"|"restored"}
//      {"f":N,"size":[W,H]}                            the input screen size changed
//      {"f":N,"cmd":"<protocol line>"}                 read before frame N ran
//      {"f":N,"check":"<hex>"}                         every 60th frame: the shared random generator's
//                                                      state as frame N begins (where a replay parts)
// 3. The end: {"end":{"frames":N,"lines":K,"exit":C,"state":{...},"data":{...}}}: the frames run,
//    the number of lines of part 2, the exit code, the protocol's `state` snapshot just before quitting
//    and the save files after it (base64).
//
// The format number changes whenever a reader of the old one would misread the new one. A replay plays
// only on the version that recorded it.
#pragma once

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class ReplayFormat {
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* kMagic = "foamlane";
    static constexpr int kFormat = 1;
    // Frames between two checkpoints.
    static constexpr int64_t kCheckpointFrames = 60;
    // The files of the data folder a run starts from and ends with.
    static constexpr std::array<const char*, 3> kDataFiles = {"product.sav", "preferences.json",
                                                              "remote-config.json"};

    // This build's version, as --version prints it.
    static std::string_view Version();

    static std::string Base64Encode(std::string_view bytes);
    static std::optional<std::string> Base64Decode(std::string_view text);

    // The whole file; nothing when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    // Each of kDataFiles present in `folder`, by name, as base64.
    static Json DataFiles(const std::filesystem::path& folder);
    // Every regular file under `folder` (relative path, '/' separated) with its FNV-1a 64 digest.
    static Json ContentDigests(const std::filesystem::path& folder);

    // An input feed as a line of part 2 (without "f"), and back (nothing when the line is not one).
    static Json FeedToJson(const engine::InputFeed& feed);
    static std::optional<engine::InputFeed> FeedFromJson(const Json& line);

    static const char* WindowEventName(engine::WindowEvent event);
    static std::optional<engine::WindowEvent> WindowEventFromName(std::string_view name);

    // What a checkpoint line holds for the game as it is now.
    static std::string Checkpoint();

    // One line of JSON text; bytes that are not UTF-8 become U+FFFD.
    static std::string Line(const Json& value);
};

} // namespace app
