/*
 * Numbers the GL contexts and fills the engine's table of GL function pointers. OnCreated takes
 * the next number from a counter that OnDestroyed leaves alone, so an object stamped under an
 * earlier context does not match a later one. The pointers are null until ResolveEntryPoints runs.
 */
#include "engine/render/GpuContext.h"

#include <charconv>

#define FOAMLANE_GL_NO_CALL_MACROS
#include "engine/render/GlFunctions.h"

namespace engine {

namespace gl {
#define FOAMLANE_GL_DEFINE(name, type) type name = nullptr;
FOAMLANE_GL_FUNCTIONS(FOAMLANE_GL_DEFINE)
#undef FOAMLANE_GL_DEFINE
} // namespace gl

namespace {
uint32_t g_generation = 0;
uint32_t g_lastGeneration = 0;
} // namespace

uint32_t GpuContext::OnCreated() {
    g_generation = ++g_lastGeneration;
    return g_generation;
}

void GpuContext::OnDestroyed() {
    g_generation = 0;
}

uint32_t GpuContext::Generation() {
    return g_generation;
}

int GpuContext::ResolveEntryPoints(void* (*getProcAddress)(const char* name)) {
    int resolved = 0;
#define FOAMLANE_GL_RESOLVE(name, type)                                                                      \
    gl::name = reinterpret_cast<type>(getProcAddress(#name));                                                \
    resolved += gl::name ? 1 : 0;
    FOAMLANE_GL_FUNCTIONS(FOAMLANE_GL_RESOLVE)
#undef FOAMLANE_GL_RESOLVE
    return resolved;
}

int GpuContext::EntryPointCount() {
// Each list entry expands to +1, so three entries would give 0 +1 +1 +1 = 3.
#define FOAMLANE_GL_COUNT(name, type) +1
    return 0 FOAMLANE_GL_FUNCTIONS(FOAMLANE_GL_COUNT);
#undef FOAMLANE_GL_COUNT
}

bool GpuContext::IsEs3OrLater(std::string_view version) {
    constexpr std::string_view kPrefix = "OpenGL ES ";
    if (version.substr(0, kPrefix.size()) != kPrefix)
        return false;
    version.remove_prefix(kPrefix.size());
    int major = 0;
    auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), major);
    // "3.2 Mesa" parses as 3 and stops at the dot; a bare "3" is rejected by the end test, which
    // must precede reading *end.
    return error == std::errc() && end != version.data() + version.size() && *end == '.' && major >= 3;
}

} // namespace engine
