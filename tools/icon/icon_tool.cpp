// zarnel_draw_icon: writes the program's icon as an RGBA PNG at one size.
// Usage: zarnel_draw_icon [--maskable] SIZE FILE.png   (SIZE 1..1024 pixels)
//   --maskable: opaque to the edges, the drawing in the safe zone of a
//   launcher that cuts its own shape
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/icon.h"
#include "platform/png_file.h"

int main(int argc, char** argv) {
    bool maskable = argc > 1 && std::string(argv[1]) == "--maskable";
    if (maskable) {
        argv++;
        argc--;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: zarnel_draw_icon [--maskable] SIZE FILE.png\n");
        return 2;
    }
    char* end = nullptr;
    long size = std::strtol(argv[1], &end, 10);
    if (end == argv[1] || *end || size < 1 || size > icon::MAX_SIZE) {
        std::fprintf(stderr,
                     "zarnel_draw_icon: SIZE must be a whole number of pixels from 1 to %d, not '%s'\n",
                     icon::MAX_SIZE, argv[1]);
        return 2;
    }
    int n = static_cast<int>(size);
    std::string why;
    if (!png_file::write_rgba(argv[2], n, n, (maskable ? icon::render_maskable(n) : icon::render(n)).data(),
                              why)) {
        std::fprintf(stderr, "zarnel_draw_icon: cannot write %s: %s\n", argv[2], why.c_str());
        return 1;
    }
    return 0;
}
