// Where the picture lies in the window, and the tables that scale it there.
//
// Internal to the SDL backend, and free of SDL so that it is tested on its
// own. The 640 x 480 picture is shown at a whole-number scale when that
// gives up at most a fifth of the room's area (2x on 1280 x 1024, filled on
// 1920 x 1080); otherwise it fills the window with its aspect kept
// (platform/picture_fit.h: the rule the page follows too). Either way each
// window pixel takes the screen pixels it covers, weighted by how much of it
// each one covers (a box filter):
//  - at a whole-number scale every window pixel lies inside one screen
//    pixel, so the picture is plain enlarged pixels;
//  - between whole numbers a screen pixel covers its whole-number share of
//    window pixels outright, and only the window pixel that straddles the
//    edge to its neighbour mixes the two: edges stay sharp, and no column
//    or row is lost or doubled;
//  - below 1x a window pixel averages the few screen pixels it covers, so a
//    one-pixel stroke of a letter fades rather than vanishes.
// The weights are built once per window size, one table per axis.
#pragma once

#include <cstdint>
#include <vector>

namespace sdl {

// Where the 640 x 480 picture lies in the window's pixels.
struct Layout {
    int pixels_w = 0, pixels_h = 0;  // the whole window, in pixels
    int x = 0, y = 0, w = 0, h = 0;  // the picture inside it
    int whole = 0;                   // the whole-number scale, or 0 when the picture fills the window

    // The screen pixel shown under a window pixel (the one that covers most
    // of it; the edge pixels of the picture give the screen's edges),
    // clamped to 0..639, 0..479.
    int screen_x(int window_x) const;
    int screen_y(int window_y) const;
};

// The layout for a window of this many pixels; centred, black around it.
Layout fit(int pixels_w, int pixels_h);

// One axis of the scaling: for each window pixel of the picture, the run of
// screen pixels it covers and their weights (in 256ths, summing to 256).
struct AxisTable {
    static constexpr int ONE = 256;

    int screen = 0, window = 0;  // lengths on this axis
    std::vector<int> first;      // per window pixel: its first screen pixel
    std::vector<uint8_t> count;  // per window pixel: how many screen pixels it covers (1 when plain)
    std::vector<int> weight_at;  // per window pixel: where its weights start in `weights`
    std::vector<uint16_t> weights;

    // The window pixels a run of screen pixels [s0, s1) reaches: [w0, w1).
    void reach(int s0, int s1, int& w0, int& w1) const;
};

// The table for `screen` pixels shown on `window` pixels (both at least 1).
AxisTable axis_table(int screen, int window);

// The screen pixel whose share of window pixel d is the largest (the centre
// of d falls on it), for `screen` pixels shown on `window` ones.
int centre_source(int d, int screen, int window);

}  // namespace sdl
