// Both programs name the version the build was made from, and pxc-gui does so without
// a display (it must not open a window).
#include <gtest/gtest.h>

#include "pxc_config.h"
#include "report/report_fixture.h"

namespace {

TEST(Version, BothProgramsPrintTheProjectVersion) {
    struct Case {
        const char* program;
        const char* expected;
    };
    const Case cases[] = {
        {"pxc", "pxc (PXC-Clustering Tool) " PXC_VERSION "\n"},
        {"pxc-gui", "pxc-gui (PXC-Clustering Tool) " PXC_VERSION "\n"},
    };
    for (const Case& c : cases) {
        // No display: a program that tried to open a window would fail here.
        const auto result = pxc::testing::runCommand(
            std::string("env -u DISPLAY -u WAYLAND_DISPLAY '" PXC_BIN_DIR "/") + c.program +
                "' --version",
            false);
        EXPECT_EQ(result.status, 0) << c.program;
        EXPECT_EQ(result.output, c.expected);
    }
}

}  // namespace
