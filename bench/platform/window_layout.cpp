// Where the game puts its picture in a window of W x H pixels, for scripts that click on it.
//
//   window_layout W H   prints "SCALE_X SCALE_Y LEFT TOP": window pixels per
//                       screen pixel on each axis, and the picture's top-left
//                       corner inside the window; by the window's own rule.
#include <cstdio>
#include <cstdlib>

#include "platform/pc.h"
#include "platform/sdl/sdl_scale.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_layout W H\n");
        return 2;
    }
    sdl::Layout l = sdl::fit(std::atoi(argv[1]), std::atoi(argv[2]));
    std::printf("%.6f %.6f %d %d\n", double(l.w) / pc::SCREEN_W, double(l.h) / pc::SCREEN_H, l.x, l.y);
    return 0;
}
