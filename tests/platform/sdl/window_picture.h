// What the window should show of video memory, worked out independently of
// the backend: where the picture lies, what each window pixel covers, and
// the screen pixel a click lands on.
#pragma once

#include <string>

#include "x_display.h"

namespace sdltest {

// The picture in a window of w x h pixels: a whole-number scale when it
// keeps four fifths of the area that fills the window (aspect kept),
// otherwise that size; centred.
struct Expected {
    int whole;       // 0: filled
    int x, y, w, h;  // the picture inside the window
};
Expected expected_layout(int window_w, int window_h);

// The screen pixel a window pixel's centre falls on (the edges of the
// picture give the screen's edges), clamped to the screen.
int expected_screen_x(const Expected& e, int window_x);
int expected_screen_y(const Expected& e, int window_y);

// Every window pixel of the picture against video memory: one inside a
// screen pixel shows its colour exactly; one across an edge shows the
// covered colours mixed by how much of it each covers; around the picture,
// black. Returns the first difference, or "".
std::string picture_mismatch(const xdisplay::Screenshot& shot, const xdisplay::Geometry& window);

// Screenshots until the window shows video memory (the X server may still
// be drawing the last frame) and returns what still differs, or "".
std::string wait_for_picture(unsigned long window, int timeout_ms = 3000);

// Clicks the left button at a window pixel and reads where the mouse driver
// has the pointer while the button is down (as the game's clicks do), then
// waits for the release. "" when it did, else what went wrong.
std::string click_and_read(unsigned long window, int window_x, int window_y, int& x, int& y);

// A board-like test picture: blue triangle on black with black holes and
// pegs of each colour, corner blocks of their own colours and a one-pixel
// checkerboard.
void draw_board_pattern();

}  // namespace sdltest
