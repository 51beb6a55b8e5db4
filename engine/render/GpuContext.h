// Tracks whether the GL context that owns a GPU object is still alive.
//
// Scene-side resources (meshes, render textures, textures) create their GL objects lazily and may outlive
// the context (shared meshes held in static caches, tests that close the window first). Each GL object
// records the context generation it was made in; releasing it only calls GL when that generation is still
// current. With no context (headless runs) nothing is ever created and nothing is released.
#pragma once

#include <cstdint>

namespace engine {

class GpuContext {
public:
    // Called by the platform right after it made a context current; returns the new generation.
    static uint32_t OnCreated();
    // Called by the platform just before it destroys the current context.
    static void OnDestroyed();

    // Looks up, in one pass, the GL entry points the engine calls, through `getProcAddress` for the
    // current context (the platform's loader), instead of the GL loader resolving each one on its first
    // call (which probes the GL libraries every time). Returns how many were found; a missing one is
    // still resolved on its first call.
    static int ResolveEntryPoints(void* (*getProcAddress)(const char* name));

    // 0 when no context is alive.
    static uint32_t Generation();
    static bool IsAlive(uint32_t generation) { return generation != 0 && generation == Generation(); }
};

} // namespace engine
