// Work whose only result is what the screen shows, skipped when nothing is ever drawn (a headless run):
// particle motion, eye aiming, the interface's sprite atlas, CPU copies of combined meshes, the triangles
// of built meshes. Everything the game reads (particle counts and lifetimes, random draws, layout, saves)
// stays the same either way.
//
// Off unless the application turns it on for a headless run. The environment variable
// FOAMLANE_KEEP_VISUAL_WORK=1 keeps it off, so a test can compare a run with and without it.
#pragma once

namespace engine {

class HeadlessShortcuts {
public:
    static bool enabled() { return s_enabled; }
    static void SetEnabled(bool enabled) { s_enabled = enabled; }
    // On for a headless run unless FOAMLANE_KEEP_VISUAL_WORK is set to a non-empty value other than 0.
    static void ConfigureForRun(bool headless);

private:
    static inline bool s_enabled = false;
};

} // namespace engine
