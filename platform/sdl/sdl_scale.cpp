// The picture's layout in the window and the per-axis box-filter tables.
#include "sdl_scale.h"

#include <algorithm>

#include "platform/picture_fit.h"

namespace sdl {

namespace {

constexpr int W = 640;
constexpr int H = 480;

}  // namespace

Layout fit(int pixels_w, int pixels_h) {
    Layout l;
    l.pixels_w = std::max(pixels_w, 1);
    l.pixels_h = std::max(pixels_h, 1);
    picture_fit::Size size = picture_fit::in_room(l.pixels_w, l.pixels_h);
    l.w = size.w;
    l.h = size.h;
    l.whole = size.whole;
    l.x = (l.pixels_w - l.w) / 2;
    l.y = (l.pixels_h - l.h) / 2;
    return l;
}

int centre_source(int d, int screen, int window) {
    // The centre of window pixel d, (d + 1/2), lies at screen coordinate
    // (d + 1/2) * screen / window.
    return static_cast<int>((int64_t{2 * d + 1} * screen) / (int64_t{2} * window));
}

// The window pixels at the picture's edges map to the screen's edges: below
// 1x they cover the edge pixel among others, and the pointer must still
// reach it.
int Layout::screen_x(int window_x) const {
    if (window_x <= x) return 0;
    if (window_x >= x + w - 1) return W - 1;
    return centre_source(window_x - x, W, w);
}

int Layout::screen_y(int window_y) const {
    if (window_y <= y) return 0;
    if (window_y >= y + h - 1) return H - 1;
    return centre_source(window_y - y, H, h);
}

// Measured in units of 1/(screen * window) of the axis, window pixel d spans
// [d * screen, (d + 1) * screen) and screen pixel i spans [i * window,
// (i + 1) * window); their overlap over `screen` is i's share of d. Shares are
// rounded cumulatively so that each window pixel's weights sum to exactly
// ONE; a share that rounds to nothing is left out.
AxisTable axis_table(int screen, int window) {
    AxisTable t;
    t.screen = std::max(screen, 1);
    t.window = std::max(window, 1);
    int64_t S = t.screen, D = t.window;
    t.first.resize(static_cast<size_t>(D));
    t.count.resize(static_cast<size_t>(D));
    t.weight_at.resize(static_cast<size_t>(D));
    for (int64_t d = 0; d < D; d++) {
        int64_t begin = d * S, end = (d + 1) * S;
        int64_t i0 = begin / D, i1 = std::min((end + D - 1) / D, S);  // screen pixels [i0, i1)
        int64_t covered = 0;
        int given = 0;
        int first = -1, n = 0;
        auto at = static_cast<int>(t.weights.size());
        for (int64_t i = i0; i < i1; i++) {
            covered += std::min(end, (i + 1) * D) - std::max(begin, i * D);
            int upto = static_cast<int>((covered * AxisTable::ONE * 2 + S) / (2 * S));
            int w = upto - given;
            given = upto;
            if (w == 0) continue;
            if (first < 0) first = static_cast<int>(i);
            // A zero share inside the run cannot happen: only the ends can be thin.
            t.weights.push_back(static_cast<uint16_t>(w));
            n++;
        }
        t.first[static_cast<size_t>(d)] = first;
        t.count[static_cast<size_t>(d)] = static_cast<uint8_t>(n);
        t.weight_at[static_cast<size_t>(d)] = at;
    }
    return t;
}

void AxisTable::reach(int s0, int s1, int& w0, int& w1) const {
    // Window pixel d touches screen pixel i when d * screen < (i + 1) * window
    // and (d + 1) * screen > i * window.
    int64_t S = screen, D = window;
    w0 = static_cast<int>(std::clamp<int64_t>(int64_t{s0} * D / S, 0, D));
    w1 = static_cast<int>(std::clamp<int64_t>((int64_t{s1} * D + S - 1) / S, 0, D));
}

}  // namespace sdl
