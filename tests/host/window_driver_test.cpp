/*
 * Checks from a table when a video driver counts as showing a window: the visible ones do unasked,
 * while "offscreen" and "dummy" do so if the requested name matches, whatever its letter case.
 */
#include <gtest/gtest.h>

#include "host/window.h"

namespace {

struct DriverCase {
    // Null means that there is no driver, which shows nothing.
    const char* driver;
    const char* requested;  // SDL_VIDEODRIVER, null when unset
    bool shows;
};

TEST(WindowDriverTest, InvisibleDriversCountOnlyWhenAskedFor) {
    const DriverCase cases[] = {
        {"x11", nullptr, true},
        {"wayland", nullptr, true},
        {"KMSDRM", nullptr, true},
        {"offscreen", nullptr, false},  // SDL's fall-back without a display
        {"dummy", nullptr, false},
        {"offscreen", "x11", false},
        {"offscreen", "offscreen", true},
        {"dummy", "DUMMY", true},
        {nullptr, nullptr, false},
    };
    for (const DriverCase& c : cases) {
        EXPECT_EQ(host::videoDriverShowsWindow(c.driver, c.requested), c.shows)
            << (c.driver ? c.driver : "(none)") << " requested " << (c.requested ? c.requested : "(unset)");
    }
}

}  // namespace
