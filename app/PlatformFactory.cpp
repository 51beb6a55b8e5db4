#include "app/PlatformFactory.h"

// No windowed platform is built in yet; the application says so and ends.
std::unique_ptr<engine::Platform> CreateWindowPlatform() {
    return nullptr;
}
