/*
 * Runs a table of version strings through IsEs3OrLater, which must accept only an OpenGL ES string
 * with a major number of 3 or more followed by a minor one.
 */
#include "engine/render/GpuContext.h"

#include <gtest/gtest.h>

using engine::GpuContext;

TEST(GpuContextTest, OnlyAnOpenGlEs3VersionStringPasses) {
    struct Case {
        const char* version;
        bool es3;
    };
    // The 10.0 row fails a check that reads just one digit.
    const Case cases[] = {
        {"OpenGL ES 3.0 Mesa 22.3.6", true},
        {"OpenGL ES 3.2 NVIDIA 535.54", true},
        {"OpenGL ES 10.0 future", true},
        {"OpenGL ES 2.0 Mesa 22.3.6", false},
        {"OpenGL ES-CM 1.1 Mesa", false},
        {"4.6 (Compatibility Profile) Mesa 22.3.6", false},
        {"OpenGL ES 3", false},
        {"OpenGL ES ", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GpuContext::IsEs3OrLater(c.version), c.es3) << '"' << c.version << '"';
}
