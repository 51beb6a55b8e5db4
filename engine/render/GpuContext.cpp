#include "engine/render/GpuContext.h"

namespace engine {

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

} // namespace engine
