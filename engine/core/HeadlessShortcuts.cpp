/*
 * Switches the shortcuts from the run mode and one environment variable, where even "false" keeps
 * the visual work.
 */
#include "engine/core/HeadlessShortcuts.h"

#include <cstdlib>
#include <string_view>

namespace engine {

void HeadlessShortcuts::ConfigureForRun(bool headless) {
    const char* keep = std::getenv("FOAMLANE_KEEP_VISUAL_WORK");
    const bool keepVisualWork = keep && std::string_view(keep) != "" && std::string_view(keep) != "0";
    SetEnabled(headless && !keepVisualWork);
}

} // namespace engine
