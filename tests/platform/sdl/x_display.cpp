// The X display seen through xdotool and ImageMagick's import.
#include "x_display.h"

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace xdisplay {

uint32_t Screenshot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0xFF000000u;
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

std::string run(const std::string& command, int* status) {
    std::string out;
    FILE* f = popen(command.c_str(), "r");
    if (!f) {
        if (status) *status = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    int rc = pclose(f);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

bool xdotool(const std::string& args) {
    int status = 0;
    run("xdotool " + args + " 2>&1", &status);
    return status == 0;
}

std::future<bool> xdotool_async(const std::string& args) {
    return std::async(std::launch::async, [args] { return xdotool(args); });
}

unsigned long find_window(const std::string& title) {
    std::string out = run("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null");
    return std::strtoul(out.c_str(), nullptr, 10);
}

// From xwininfo, whose position is the window's own on the screen; xdotool's
// is off by the frame when a window manager has put one around it.
Geometry geometry(unsigned long window) {
    Geometry g;
    std::istringstream in(run("xwininfo -id " + std::to_string(window) + " 2>/dev/null"));
    std::string line;
    auto value = [&](const char* key, int& out) {
        auto at = line.find(key);
        if (at != std::string::npos) out = std::atoi(line.c_str() + at + std::strlen(key));
    };
    while (std::getline(in, line)) {
        value("Absolute upper-left X:", g.x);
        value("Absolute upper-left Y:", g.y);
        value("Width:", g.w);
        value("Height:", g.h);
    }
    return g;
}

// The whole screen as binary PPM: a header of width, height and maximum,
// then RGB triples.
bool screenshot(Screenshot& shot) {
    std::string ppm = run("import -silent -window root -depth 8 ppm:- 2>/dev/null");
    std::istringstream in(ppm);
    std::string magic;
    int maxval = 0;
    in >> magic >> shot.w >> shot.h >> maxval;
    if (magic != "P6" || maxval != 255 || shot.w <= 0 || shot.h <= 0) return false;
    in.get();  // the single whitespace before the pixels
    size_t start = static_cast<size_t>(in.tellg());
    size_t size = static_cast<size_t>(shot.w) * shot.h * 3;
    if (ppm.size() < start + size) return false;
    shot.rgb.assign(ppm.begin() + static_cast<long>(start), ppm.begin() + static_cast<long>(start + size));
    return true;
}

}  // namespace xdisplay
