// Tracks whether the GL context that owns a GPU object is still alive.
//
// Scene-side resources (meshes, render textures, textures) create their GL objects lazily and may outlive
// the context (shared meshes held in static caches, tests that close the window first). Each GL object
// records the context generation it was made in; releasing it only calls GL when that generation is still
// current. With no context (headless runs) nothing is ever created and nothing is released.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class GpuContext {
public:
    // Called by the platform right after it made a context current; returns the new generation.
    static uint32_t OnCreated();
    // Called by the platform just before it destroys the current context.
    static void OnDestroyed();

    // Looks up every GL entry point the engine calls (engine/render/GlFunctions.h) through
    // `getProcAddress` for the current context (the platform's loader). Returns how many were found; the
    // engine may draw only when that is EntryPointCount(), since a missing one is a null pointer.
    static int ResolveEntryPoints(void* (*getProcAddress)(const char* name));
    static int EntryPointCount();
    // Whether a GL_VERSION string names OpenGL ES 3.0 or later ("OpenGL ES 3.2 Mesa 22.3.6").
    static bool IsEs3OrLater(std::string_view version);

    // 0 when no context is alive.
    static uint32_t Generation();
    static bool IsAlive(uint32_t generation) { return generation != 0 && generation == Generation(); }
};

} // namespace engine
