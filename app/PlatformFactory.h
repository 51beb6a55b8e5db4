// The windowed platform (window, GL context, audio, gamepads), or nullptr when this build has none.
#pragma once

#include "engine/platform/Platform.h"

#include <memory>

std::unique_ptr<engine::Platform> CreateWindowPlatform();
