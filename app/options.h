// The zarnel program's command line, read before any display is opened.
// None of the options changes the game itself, only how its window opens
// and whether it speaks.
#pragma once

#include <string>

namespace options {

// The largest window scale accepted; the window is further limited to what
// the desktop holds when it opens.
constexpr int MAX_SCALE = 32;

struct Options {
    bool help = false;        // --help: print the usage and end
    bool version = false;     // --version: print the name and version and end
    bool fullscreen = false;  // --fullscreen: start in full screen
    int scale = 0;            // --scale N: first window N x 640 x 480; 0 = as large as the desktop holds
    bool speak = false;       // --speak: the screen's lines and commands spoken through speech-dispatcher
};

// Reads every argument after the program name, in order; --help wins over
// --version, and either over the window settings. Returns false with a one-line reason (no newline) for an
// unknown option, a missing or bad value, or an argument that is no option.
bool parse(int argc, const char* const* argv, Options& out, std::string& error);

// The usage text, several lines ending in a newline.
std::string usage();

// "zarnel 1.0.0\n"
std::string version();

}  // namespace options
