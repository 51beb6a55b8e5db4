// What every fuzz target uses: a check that aborts (libFuzzer keeps the input as a crash) and the
// quiet log a fuzz run wants (warnings about unknown keys would slow it down).
#pragma once

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

inline void QuietLog() {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
}

} // namespace fuzz
