/*
 * Builds the SDL platform and hands its ownership to the caller.
 */
#include "app/PlatformFactory.h"

#include "engine/platform/SdlPlatform.h"

std::unique_ptr<engine::Platform> CreateWindowPlatform() {
    return std::make_unique<engine::SdlPlatform>();
}
