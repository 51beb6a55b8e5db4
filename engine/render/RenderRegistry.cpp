/*
 * Builds the shared registry on first use, independent of static initialisation order.
 */
#include "engine/render/RenderRegistry.h"

namespace engine {

RenderRegistry& RenderRegistry::Get() {
    static RenderRegistry registry;
    return registry;
}

} // namespace engine
