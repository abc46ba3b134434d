// The picture's layout in a window and the scaling tables, without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_scale.h"

namespace {

struct Fit {
    int window_w, window_h;
    int whole, w, h;  // whole 0: the picture fills the window
};

// Whole-number scales where they keep four fifths of the filled area, the
// window filled (aspect kept) otherwise: common desktops, full screen and
// maximised, and sizes just short of a whole step.
TEST(Layout, WholeScaleWhenItWastesAtMostAFifthOtherwiseFilled) {
    const Fit cases[] = {
        {640, 480, 1, 640, 480},     {1280, 960, 2, 1280, 960},  {1280, 1024, 2, 1280, 960},
        {1920, 1080, 0, 1440, 1080}, {1920, 1050, 2, 1280, 960}, {2560, 1440, 3, 1920, 1440},
        {1366, 768, 0, 1024, 768},   {1366, 740, 0, 987, 740},   {1000, 700, 0, 933, 700},
        {1279, 959, 0, 1279, 959},   {700, 900, 1, 640, 480},    {600, 450, 0, 600, 450},
        {400, 200, 0, 267, 200},     {160, 120, 0, 160, 120},    {800, 600, 0, 800, 600},
        {801, 601, 0, 801, 601},
    };
    for (const Fit& c : cases) {
        SCOPED_TRACE(std::to_string(c.window_w) + "x" + std::to_string(c.window_h));
        sdl::Layout l = sdl::fit(c.window_w, c.window_h);
        EXPECT_EQ(l.whole, c.whole);
        EXPECT_EQ(l.w, c.w);
        EXPECT_EQ(l.h, c.h);
        EXPECT_EQ(l.x, (c.window_w - c.w) / 2);
        EXPECT_EQ(l.y, (c.window_h - c.h) / 2);
    }
}

// Screen lengths shown on window lengths: whole steps, between them (the
// ones common desktops give) and below 1x.
const int window_lengths_640[] = {640, 1280, 1920, 1024, 987, 933, 1279, 1000, 700, 641, 600, 427, 267, 160};
const int window_lengths_480[] = {480, 960, 768, 740, 700, 959, 525, 481, 450, 200, 120};

void check_table(int screen, int window) {
    SCOPED_TRACE(std::to_string(screen) + " screen pixels on " + std::to_string(window) + " window pixels");
    sdl::AxisTable t = sdl::axis_table(screen, window);
    ASSERT_EQ(t.first.size(), static_cast<size_t>(window));
    std::vector<long> share(static_cast<size_t>(screen), 0);  // each screen pixel's weight over the window
    int previous_first = 0;
    for (int d = 0; d < window; d++) {
        int first = t.first[d], n = t.count[d];
        ASSERT_GE(n, 1);
        ASSERT_GE(first, previous_first) << "window pixel " << d << " goes back";
        ASSERT_LE(first + n, screen);
        previous_first = first;
        int sum = 0;
        for (int i = 0; i < n; i++) {
            int w = t.weights[static_cast<size_t>(t.weight_at[d] + i)];
            EXPECT_GT(w, 0);
            sum += w;
            share[static_cast<size_t>(first + i)] += w;
        }
        EXPECT_EQ(sum, sdl::AxisTable::ONE) << "window pixel " << d;
        if (window >= screen) {
            // Enlarged: a window pixel shows one screen pixel or blends two neighbours.
            EXPECT_LE(n, 2) << "window pixel " << d;
            // Only a window pixel that straddles an edge between screen pixels blends.
            bool straddles = (int64_t{d} * screen) / window != (int64_t{d + 1} * screen - 1) / window;
            if (n == 2) {
                EXPECT_TRUE(straddles) << "window pixel " << d;
            }
        }
        if (window % screen == 0) {
            EXPECT_EQ(n, 1) << "a whole-number scale blends nothing";
        }
    }
    // No screen pixel is lost or doubled: each gets window/screen of a window pixel,
    // give or take the rounding of the window pixels it shares.
    double want = double(window) / screen * sdl::AxisTable::ONE;
    for (int s = 0; s < screen; s++) {
        EXPECT_GT(share[static_cast<size_t>(s)], 0) << "screen pixel " << s << " is lost";
        EXPECT_NEAR(share[static_cast<size_t>(s)], want, 2.0 + (screen > window ? screen / window : 1))
            << "screen pixel " << s;
    }
    // A changed run of screen pixels reaches every window pixel that shows part of it.
    for (int s0 = 0; s0 < screen; s0 += 37)
        for (int s1 : {s0 + 1, s0 + 20, screen}) {
            if (s1 > screen) continue;
            int w0 = 0, w1 = 0;
            t.reach(s0, s1, w0, w1);
            for (int d = 0; d < window; d++) {
                bool touches = t.first[d] < s1 && t.first[d] + t.count[d] > s0;
                if (touches) {
                    EXPECT_TRUE(d >= w0 && d < w1) << "run [" << s0 << "," << s1 << ") misses " << d;
                }
            }
            EXPECT_LE(w1 - w0, (int64_t{s1 - s0} * window + screen - 1) / screen + 2);
        }
}

TEST(AxisTable, EveryScreenPixelShowsOnceBlendingOnlyNeighboursAtEdges) {
    for (int window : window_lengths_640) check_table(640, window);
    for (int window : window_lengths_480) check_table(480, window);
}

// A window pixel maps back to the screen pixel covering most of it (below
// 1x, to one of those it covers), so a click lands on the colour under the
// pointer; the map runs through the screen pixels in order.
TEST(Layout, WindowPixelsMapToTheScreenPixelUnderThemInOrder) {
    const int sizes[][2] = {{640, 480}, {1280, 960}, {1366, 768}, {1920, 1080}, {1000, 700}, {400, 200}};
    for (const auto& size : sizes) {
        sdl::Layout l = sdl::fit(size[0], size[1]);
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        sdl::AxisTable across = sdl::axis_table(640, l.w);
        int previous = 0;
        for (int px = 0; px < l.pixels_w; px++) {
            int x = l.screen_x(px);
            ASSERT_GE(x, previous) << "window pixel " << px;
            ASSERT_LE(x - previous, l.w >= 640 ? 1 : 640 / l.w + 1) << "window pixel " << px;
            previous = x;
            if (px < l.x || px >= l.x + l.w) {
                EXPECT_EQ(x, px < l.x ? 0 : 639);
                continue;
            }
            // The largest share of the window pixel (the earlier on a tie).
            int d = px - l.x, best = 0, best_weight = -1;
            for (int i = 0; i < across.count[d]; i++) {
                int w = across.weights[static_cast<size_t>(across.weight_at[d] + i)];
                if (w > best_weight) best = across.first[d] + i, best_weight = w;
            }
            if (d == 0 || d == l.w - 1) {
                EXPECT_EQ(x, d == 0 ? 0 : 639);
                continue;
            }
            if (l.w >= 640 && best_weight * 2 != sdl::AxisTable::ONE) {
                EXPECT_EQ(x, best) << "window pixel " << px;
            }
            EXPECT_TRUE(x >= across.first[d] && x < across.first[d] + across.count[d])
                << "window pixel " << px;
        }
        EXPECT_EQ(previous, 639);
        EXPECT_EQ(l.screen_y(0), 0);
        EXPECT_EQ(l.screen_y(l.y + l.h - 1), 479);
        EXPECT_EQ(l.screen_y(l.pixels_h - 1), 479);
    }
}

}  // namespace
