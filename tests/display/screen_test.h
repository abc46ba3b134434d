// Support for screen and input tests on the script backend: opening the
// screen as start-up does, a known game position, probing video memory, and
// keeping the picture of a failed test for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <string>

#include "board/board.h"
#include "display/layout.h"
#include "graphics/graphics.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "services/keyboard.h"
#include "services/mouse.h"
#include "state/game_state.h"

namespace screen_test {

// Registers the driver and font, opens the 640 x 480 screen and records its
// geometry, the way start-up does; Num Lock on as before every game.
inline void open_screen() {
    int driver = VGA_DRIVER, mode = VGA_640x480;
    registerbgidriver(&vga_driver);
    registerbgifont(&bold_font);
    initgraph(&driver, &mode, "");
    maxx = getmaxx();
    maxy = getmaxy();
    midx = maxx / 2;
    midy = maxy / 2;
    numlock_on();
}

// Runs body on an open screen under the script.
inline script::Outcome run_on_screen(script::ScriptHost& h, const std::function<void()>& body) {
    return script::run(h, [&] {
        open_screen();
        body();
    });
}

// A full board with one empty hole, home colours, no marks, solvable mode,
// and the geometry of the 640 x 480 screen, so positions can be worked out
// before the screen is open.
inline void start_position(int empty_x = 4, int empty_y = 0) {
    maxx = 639;
    maxy = 479;
    midx = 319;
    midy = 239;
    newboard();
    board[empty_x][empty_y] = CELL_EMPTY;
    undo_store();
    prepare_color();
    activeclr();
    Solve = 1;
    solve_active = 0;
    mice = 0;
    mouseact = 0;
    fx = fy = d = 0;
    gx = gy = 0;
}

inline int pixel(int x, int y) { return pc::video.pixels[y][x]; }

// Pixels of colour c in the rectangle, edges included.
inline int count_in(int left, int top, int right, int bottom, int c) {
    int n = 0;
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++) n += pixel(x, y) == c;
    return n;
}

// Pixels that are not black in the rectangle, edges included.
inline int ink_in(int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++) n += pixel(x, y) != BLACK;
    return n;
}

// The centre of the hole at column x, row y, on the open screen.
inline int hole_x(int x) { return hole_centre(x, 0, midx).x; }
inline int hole_y(int y) { return hole_centre(0, y, midx).y; }
// A point in the middle of the peg's body and one in its head.
inline int body_colour(int x, int y) { return pixel(hole_x(x), hole_y(y) - 15); }
inline int head_colour(int x, int y) { return pixel(hole_x(x) + 6, hole_y(y) - 33); }

// <suite>.<test>.actual.png for the test running now: where a failed test
// leaves its screen, in the working directory (the test's build folder).
inline std::string actual_picture_name() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + ".actual.png";
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

// Saves video memory as actual_picture_name() when the test failed.
class ScreenTest : public ::testing::Test {
   protected:
    void TearDown() override {
        if (!HasFailure()) return;
        const std::string name = actual_picture_name();
        if (script::save_png(name)) std::cerr << "screen saved as " << name << "\n";
    }
};

}  // namespace screen_test
