// zarnel_screenshots: draws the README's pictures of the game's screens and
// writes them as PNG files.
//
// Usage: zarnel_screenshots [output folder]   (default: pictures)
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/screenshots/pictures.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: zarnel_screenshots [output folder]\n");
        return 2;
    }
    std::string dir = argc == 2 ? argv[1] : "pictures";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "zarnel_screenshots: cannot create %s: %s\n", dir.c_str(),
                     error.message().c_str());
        return 1;
    }
    bool ok = true;
    for (const picture& p : pictures) {
        std::string path = dir + "/" + p.file;
        if (draw_picture(p, path)) {
            std::printf("wrote %s\n", path.c_str());
        } else {
            std::fprintf(stderr, "zarnel_screenshots: %s not written\n", path.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
