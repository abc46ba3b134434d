// Pieces of the small programs that open the game's window and wait in it
// (the tests' wait_in_window, the benchmark sdl_wait_bench).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host.h"
#include "platform/pc.h"

namespace window_program {

// A block of video memory in one colour: [x0, x1) x [y0, y1).
inline void fill(int x0, int y0, int x1, int y1, uint8_t c) {
    for (int y = y0; y < y1; y++) {
        for (int x = x0; x < x1; x++) pc::video.pixels[y][x] = c;
        pc::mark_changed(y, x0, x1 - 1);  // what it touched, as the graphics operations say
    }
}

// Opens the installed host's window, or says why not and exits with `status`.
inline void open_or_exit(const char* program, int status) {
    std::string why;
    if (host::open(why)) return;
    std::fprintf(stderr, "%s: %s\n", program, why.c_str());
    std::exit(status);
}

}  // namespace window_program
