// The window's picture as it should be, and the check against a screenshot.
#include "window_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/pc.h"
#include "sdl_test_support.h"
#include "services/mouse.h"

namespace sdltest {

// Works out the layout from the window's size alone, as a check on sdl::fit. For 1366x768 the fit
// is min(2.13, 1.6) = 1.6, which fills 1024x768; the whole scale 1 would keep too little of that,
// so the picture is filled and starts at x = 171, y = 0.
Expected expected_layout(int window_w, int window_h) {
    double fit = std::min(window_w / 640.0, window_h / 480.0);
    int fill_w = std::min(window_w, static_cast<int>(std::lround(640 * fit)));
    int fill_h = std::min(window_h, static_cast<int>(std::lround(480 * fit)));
    Expected e{};
    int whole = std::min(window_w / 640, window_h / 480);
    // Both candidates have the screen's proportions, so squared widths stand in for areas. At
    // 1920x1050, 5 * 1280² = 8192000 beats 4 * 1400² = 7840000 and scale 2 is kept; at 1920x1080
    // the filled width is 1440, giving 8294400, and the picture is filled.
    if (whole >= 1 && 5.0 * (whole * 640) * (whole * 640) >= 4.0 * fill_w * fill_w) {
        e.whole = whole;
        e.w = 640 * whole;
        e.h = 480 * whole;
    } else {
        e.w = fill_w;
        e.h = fill_h;
    }
    e.x = (window_w - e.w) / 2;
    e.y = (window_h - e.h) / 2;
    return e;
}

namespace {

// Takes the screen pixel under the window pixel's centre, with margins and both end pixels pinned
// to the screen's edges. With 640 on 267, pixel 1 gives floor(1.5 * 640 / 267) = 3, while the last
// would give only 638 without the pin, leaving column 639 out of reach.
int centre(int window, int offset, int span, int screen) {
    int d = window - offset;
    if (d <= 0) return 0;
    if (d >= span - 1) return screen - 1;
    return std::clamp(static_cast<int>(std::floor((d + 0.5) * screen / span)), 0, screen - 1);
}

// The share of each screen pixel in window pixel d along one axis, by overlap.
struct Cover {
    int first = 0, n = 0;
    double share[8] = {};
};

// Window pixel d spans [a, b) in screen pixels, and each share is an overlap divided by that
// length. With 640 on 1024, d = 1 spans 0.625 to 1.25, so pixels 0 and 1 get 0.6 and 0.4. The
// shares add up to 1 as long as no more than eight screen pixels are touched.
Cover cover(int d, int screen, int span) {
    double a = double(d) * screen / span, b = double(d + 1) * screen / span;
    Cover c;
    // The small tolerances keep a rounding error at an exact pixel edge from adding a neighbour
    // with almost no share, which would turn a single-pixel match into a mix and loosen the check.
    c.first = static_cast<int>(std::floor(a + 1e-9));
    int last = std::min(screen - 1, static_cast<int>(std::ceil(b - 1e-9)) - 1);
    for (int i = c.first; i <= last && c.n < 8; i++)
        c.share[c.n++] = (std::min(b, i + 1.0) - std::max(a, double(i))) / (b - a);
    return c;
}

}  // namespace

int expected_screen_x(const Expected& e, int window_x) { return centre(window_x, e.x, e.w, 640); }
int expected_screen_y(const Expected& e, int window_y) { return centre(window_y, e.y, e.h, 480); }

// Returns the first difference in row order, or an empty string. The model reads pc::video and
// pc::palette as they are now, so the screen must not change between the frame shown and this
// call.
std::string picture_mismatch(const xdisplay::Screenshot& shot, const xdisplay::Geometry& g) {
    Expected e = expected_layout(g.w, g.h);
    char buf[300];
    std::vector<Cover> across(static_cast<size_t>(e.w)), down(static_cast<size_t>(e.h));
    for (int d = 0; d < e.w; d++) across[static_cast<size_t>(d)] = cover(d, 640, e.w);
    for (int d = 0; d < e.h; d++) down[static_cast<size_t>(d)] = cover(d, 480, e.h);
    for (int dy = 0; dy < g.h; dy++)
        for (int dx = 0; dx < g.w; dx++) {
            uint32_t got = shot.at(g.x + dx, g.y + dy);
            bool inside = dx >= e.x && dx < e.x + e.w && dy >= e.y && dy < e.y + e.h;
            if (!inside) {
                if (got == 0) continue;
                std::snprintf(buf, sizeof buf,
                              "window %dx%d: pixel (%d,%d) outside the picture is %06X, not black", g.w, g.h,
                              dx, dy, got);
                return buf;
            }
            const Cover& cx = across[static_cast<size_t>(dx - e.x)];
            const Cover& cy = down[static_cast<size_t>(dy - e.y)];
            double want[3] = {0, 0, 0};
            for (int j = 0; j < cy.n; j++)
                for (int i = 0; i < cx.n; i++) {
                    uint32_t c = pc::palette[pc::video.pixels[cy.first + j][cx.first + i] & 15];
                    double w = cx.share[i] * cy.share[j];
                    want[0] += w * (c >> 16 & 0xFF);
                    want[1] += w * (c >> 8 & 0xFF);
                    want[2] += w * (c & 0xFF);
                }
            int have[3] = {static_cast<int>(got >> 16 & 0xFF), static_cast<int>(got >> 8 & 0xFF),
                           static_cast<int>(got & 0xFF)};
            // One screen pixel: its colour exactly; a mix: within the rounding of the shares.
            double slack = cx.n * cy.n == 1 ? 0 : 3;
            for (int k = 0; k < 3; k++) {
                if (std::fabs(have[k] - want[k]) <= slack) continue;
                std::snprintf(buf, sizeof buf,
                              "window %dx%d: pixel (%d,%d) of the window, over screen pixels from (%d,%d), "
                              "%d x %d of them, is %06X, not %02X%02X%02X",
                              g.w, g.h, dx, dy, cx.first, cy.first, cx.n, cy.n, got,
                              static_cast<int>(std::lround(want[0])), static_cast<int>(std::lround(want[1])),
                              static_cast<int>(std::lround(want[2])));
                return buf;
            }
        }
    return "";
}

// why starts out non-empty and is replaced by each comparison, so a time-out returns the latest
// mismatch, or "no screenshot" if none could be taken.
std::string wait_for_picture(unsigned long window, int timeout_ms) {
    std::string why = "no screenshot";
    poll_until(
        [&] {
            xdisplay::Screenshot shot;
            if (!xdisplay::screenshot(shot)) return false;
            why = picture_mismatch(shot, xdisplay::geometry(window));
            return why.empty();
        },
        timeout_ms);
    return why;
}

std::string click_and_read(unsigned long window, int window_x, int window_y, int& x, int& y) {
    std::string where = "window pixel (" + std::to_string(window_x) + "," + std::to_string(window_y) + ")";
    // Reading the mouse (and done drawing) before the click is made, as a
    // game's wait would be.
    poll_for(50);
    // Sent asynchronously because the polling below has to run while the click is made; waiting
    // here could miss the press.
    std::future<bool> sent =
        xdisplay::xdotool_async("mousemove --window " + std::to_string(window) + " " +
                                std::to_string(window_x) + " " + std::to_string(window_y) + " click 1");
    mouse m;
    x = y = -1;
    bool down = poll_until(
        [&] {
            if (m.button() != pc::BUTTON_LEFT) return false;
            x = m.x();
            y = m.y();
            return true;
        },
        3000);
    // Checked before down, since a failed xdotool also explains a press that never came.
    if (!sent.get()) return "xdotool could not click at " + where;
    if (!down) return "the click at " + where + " never showed the left button down";
    // Waiting for the release lets the next click start with the button up.
    if (!poll_until([&] { return m.button() == 0; }, 3000))
        return "the click at " + where + " was never released";
    return "";
}

void draw_board_pattern() {
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            uint8_t c = 0;
            if (2 * std::abs(x - 320) <= y * 640 / 480) c = 1;  // the triangle
            if (x < 8 && y < 8) c = 15;
            if (x >= 632 && y < 8) c = 14;
            if (x < 8 && y >= 472) c = 12;
            if (x >= 632 && y >= 472) c = 10;
            if (x >= 300 && x < 340 && y >= 440 && y < 470) c = (x + y) % 2 ? 15 : 0;
            pc::video.pixels[y][x] = c;
        }
    // Five rows of holes, each with a peg of its own colour standing in it.
    int colour = 2;
    for (int row = 0; row < 5; row++)
        for (int i = 0; i <= row; i++) {
            int cx = 320 + (2 * i - row) * 50, cy = 60 + row * 80;
            for (int y = cy - 12; y <= cy + 12; y++)
                for (int x = cx - 16; x <= cx + 16; x++) {
                    double u = (x - cx) / 16.0, v = (y - cy) / 12.0;
                    if (u * u + v * v <= 1) pc::video.pixels[y][x] = 0;
                }
            for (int y = cy - 40; y < cy; y++) {
                // Integer division makes the peg one pixel wide at its foot and 21 at its top, so
                // its slanted edges test the blending.
                int half = (cy - y) * 10 / 40;
                for (int x = cx - half; x <= cx + half; x++)
                    pc::video.pixels[y][x] = static_cast<uint8_t>(colour);
            }
            // Colours run from 2 to 15 and then start at 2 again; 1 is skipped because a peg in
            // the triangle's colour would not show against it.
            colour = colour % 15 + 1;
            if (colour == 1) colour = 2;
        }
    pc::mark_changed();
}

}  // namespace sdltest
