// What a test does when the machine lacks something it needs and CI machines always have: an OpenGL ES 3
// context (Mesa through SDL's offscreen driver), the interface fonts, SDL's dummy audio driver.
// tools/setup.sh installs all of it, so on CI (CI=true in the environment) the test fails, saying what
// is missing; elsewhere, say a desktop without Mesa's EGL, it is skipped with the same reason.
#pragma once

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace test_support {

// True when the environment says this run is CI's: CI is set, non-empty and neither "false" nor "0".
inline bool IsCiRun() {
    const char* value = std::getenv("CI");
    if (!value)
        return false;
    const std::string_view ci(value);
    return !ci.empty() && ci != "0" && ci != "false" && ci != "False" && ci != "FALSE";
}

} // namespace test_support

// Ends the current test (from its body or SetUp) because `reason` (a string) is missing on this
// machine: a failure on CI, a skip elsewhere.
#define FOAMLANE_MISSING_ON_THIS_MACHINE(reason)                                                             \
    do {                                                                                                     \
        const std::string foamlaneMissing_ = (reason);                                                       \
        if (::test_support::IsCiRun())                                                                       \
            GTEST_FAIL() << foamlaneMissing_                                                                 \
                         << " - CI=true, and tools/setup.sh provides offscreen GL (Mesa), the interface "    \
                            "fonts and SDL's dummy audio on every CI machine, so this is a fault, not a "    \
                            "skip";                                                                          \
        else                                                                                                 \
            GTEST_SKIP() << foamlaneMissing_ << " (skipped: not a CI run; on CI this fails)";                \
    } while (false)
