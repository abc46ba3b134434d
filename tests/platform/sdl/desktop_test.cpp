// The window on a 1366 x 768 desktop, with a window manager and without one:
// full screen and maximised fill the height crisply, clicks land exactly,
// leaving full screen gives back the window's earlier place, and the icon is set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/buttons.h"
#include "platform/pc.h"
#include "platform/poll.h"
#include "platform/sdl/sdl_host.h"
#include "sdl_test_support.h"
#include "services/mouse.h"
#include "window_picture.h"
#include "x_display.h"

using sdltest::poll_until;

namespace {

// A 16 x 16 icon whose every pixel differs from its neighbours in each colour
// channel, opaque.
std::vector<uint8_t> icon_rgba() {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 16 * 16; i++)
        rgba.insert(rgba.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                 static_cast<uint8_t>(i * 7), 0xFF});
    return rgba;
}

constexpr int DESKTOP_W = 1366, DESKTOP_H = 768;

bool same(const xdisplay::Geometry& a, const xdisplay::Geometry& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::string text(const xdisplay::Geometry& g) {
    return std::to_string(g.w) + "x" + std::to_string(g.h) + " at " + std::to_string(g.x) + "," +
           std::to_string(g.y);
}

// With a window manager (true) or on a bare X display (false).
class Desktop : public ::testing::TestWithParam<bool> {
   protected:
    std::unique_ptr<xdisplay::WindowManager> wm;
    sdl::SdlHost host;
    unsigned long id = 0;

    void SetUp() override {
        if (GetParam()) {
            wm = std::make_unique<xdisplay::WindowManager>();
            if (!wm->running()) GTEST_SKIP() << "no window manager (openbox) to start";
        }
        pc::power_on();
        buttons::reset();
        poll::reset();
        host::install(&host);
        sdl::WindowSettings settings;
        settings.icon_size = 16;
        settings.icon_rgba = icon_rgba();
        host.configure(settings);
        std::string why;
        ASSERT_TRUE(host::open(why)) << why;
        id = sdltest::wait_for_window();
        ASSERT_NE(id, 0u) << "no visible window titled \"Zarnel Game\"";
        sdltest::draw_board_pattern();
        ASSERT_TRUE(xdisplay::xdotool("windowfocus --sync " + std::to_string(id)));
        sdltest::poll_for(100);
    }

    void TearDown() override {
        host::close();
        host::install(nullptr);
    }

    // Polls until the window has this size and a frame has been shown at it.
    bool settle_at(int w, int h) {
        return poll_until(
            [&] {
                xdisplay::Geometry g = xdisplay::geometry(id);
                return g.w == w && g.h == h;
            },
            3000);
    }

    // Clicks at window pixels across the picture and its edges; each lands on
    // the screen pixel under the pointer.
    void expect_clicks_land() {
        xdisplay::Geometry g = xdisplay::geometry(id);
        sdltest::Expected e = sdltest::expected_layout(g.w, g.h);
        const int xs[] = {e.x, e.x + 1, e.x + e.w / 3, e.x + e.w / 2 + 1, e.x + e.w - 1, 0, g.w - 1};
        const int ys[] = {e.y, e.y + 7, e.y + e.h / 2 + 1, e.y + e.h - 1, g.h - 1};
        for (int wx : xs)
            for (int wy : ys) {
                int x = -1, y = -1;
                ASSERT_EQ(sdltest::click_and_read(id, wx, wy, x, y), "");
                EXPECT_EQ(x, sdltest::expected_screen_x(e, wx))
                    << "click at window pixel " << wx << "," << wy;
                EXPECT_EQ(y, sdltest::expected_screen_y(e, wy))
                    << "click at window pixel " << wx << "," << wy;
            }
    }
};

// F11 fills the desktop's height (1024 x 768 of 1366 x 768, between whole
// scales), every window pixel as the scale says; F11 again gives back the
// window as it was.
TEST_P(Desktop, FullScreenFillsTheHeightAndLeavingItRestoresTheWindow) {
    ASSERT_EQ(sdltest::wait_for_picture(id), "");
    xdisplay::Geometry before = xdisplay::geometry(id);
    ASSERT_TRUE(xdisplay::xdotool("key F11"));
    ASSERT_TRUE(settle_at(DESKTOP_W, DESKTOP_H))
        << "full screen left the window at " << text(xdisplay::geometry(id));
    EXPECT_TRUE(host.fullscreen());
    xdisplay::Geometry g = xdisplay::geometry(id);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    sdltest::Expected e = sdltest::expected_layout(g.w, g.h);
    EXPECT_EQ(e.h, DESKTOP_H);
    EXPECT_EQ(e.w, 1024);
    EXPECT_EQ(sdltest::wait_for_picture(id), "");
    expect_clicks_land();

    ASSERT_TRUE(xdisplay::xdotool("key F11"));
    EXPECT_TRUE(poll_until([&] { return same(xdisplay::geometry(id), before); }, 3000))
        << "was " << text(before) << ", now " << text(xdisplay::geometry(id));
    EXPECT_FALSE(host.fullscreen());
    EXPECT_EQ(sdltest::wait_for_picture(id), "");
}

// Maximised by the window manager, the picture fills the window's height;
// full screen and back returns to the maximised window, not the first size.
// Only a window manager maximises.
class Managed : public Desktop {};

TEST_P(Managed, MaximisedFillsTheHeightAndFullScreenReturnsToIt) {
    xdisplay::Geometry first = xdisplay::geometry(id);
    ASSERT_TRUE(xdisplay::maximise(id));
    ASSERT_TRUE(poll_until([&] { return xdisplay::geometry(id).w == DESKTOP_W; }, 3000))
        << "not maximised: " << text(xdisplay::geometry(id));
    sdltest::poll_for(200);
    xdisplay::Geometry maximised = xdisplay::geometry(id);
    EXPECT_GT(maximised.h, first.h);
    sdltest::Expected e = sdltest::expected_layout(maximised.w, maximised.h);
    EXPECT_EQ(e.h, maximised.h) << "the picture does not fill the height";
    EXPECT_EQ(sdltest::wait_for_picture(id), "");
    expect_clicks_land();

    ASSERT_TRUE(xdisplay::xdotool("key F11"));
    ASSERT_TRUE(settle_at(DESKTOP_W, DESKTOP_H));
    ASSERT_TRUE(xdisplay::xdotool("key F11"));
    EXPECT_TRUE(poll_until([&] { return same(xdisplay::geometry(id), maximised); }, 3000))
        << "was " << text(maximised) << ", now " << text(xdisplay::geometry(id));
    EXPECT_EQ(sdltest::wait_for_picture(id), "");
}

// The first window is as large as the desktop holds (960 x 720 under the
// title bar's allowance, between whole scales), or the scale asked for when
// it fits; full screen from the start covers the display.
TEST_P(Desktop, OpensAsLargeAsTheDesktopHoldsOrAtTheScaleAsked) {
    xdisplay::Geometry g = xdisplay::geometry(id);
    EXPECT_EQ(g.w, 960);
    EXPECT_EQ(g.h, 720);
    const struct {
        int scale;
        bool fullscreen;
        int w, h;
    } cases[] = {{1, false, 640, 480}, {1, true, DESKTOP_W, DESKTOP_H}};
    for (const auto& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + (c.fullscreen ? ", full screen" : ""));
        host::close();
        sdl::WindowSettings settings;
        settings.scale = c.scale;
        settings.fullscreen = c.fullscreen;
        host.configure(settings);
        // A busy X server (a dozen of these tests at once) may refuse a
        // new connection for a moment.
        std::string why;
        bool opened = false;
        for (int attempt = 0; attempt < 3 && !opened; attempt++) {
            if (attempt > 0) sdltest::poll_for(300);
            opened = host::open(why);
        }
        ASSERT_TRUE(opened) << why;
        id = sdltest::wait_for_window();
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(settle_at(c.w, c.h)) << "opened at " << text(xdisplay::geometry(id));
        EXPECT_EQ(host.fullscreen(), c.fullscreen);
        pc::mark_changed();
        EXPECT_EQ(sdltest::wait_for_picture(id), "");
    }
}

// The icon the program hands over reaches the window's _NET_WM_ICON as it
// was given: its size, then every pixel as ARGB, row by row.
TEST_P(Desktop, TheWindowHasTheIconItWasGiven) {
    std::string out = xdisplay::run("xprop -id " + std::to_string(id) + " -notype 32c _NET_WM_ICON 2>&1");
    std::vector<uint8_t> rgba = icon_rgba();
    std::string want = "_NET_WM_ICON = 16, 16";
    for (size_t i = 0; i < rgba.size(); i += 4) {
        uint32_t argb =
            uint32_t{rgba[i + 3]} << 24 | uint32_t{rgba[i]} << 16 | uint32_t{rgba[i + 1]} << 8 | rgba[i + 2];
        want += ", " + std::to_string(argb);
    }
    EXPECT_EQ(out.substr(0, out.find_last_not_of('\n') + 1), want);
}

INSTANTIATE_TEST_SUITE_P(Sdl, Managed, ::testing::Values(true),
                         [](const ::testing::TestParamInfo<bool>&) { return "WithWindowManager"; });
INSTANTIATE_TEST_SUITE_P(Sdl, Desktop, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "WithWindowManager" : "WithoutWindowManager";
                         });

}  // namespace
