// What the window tests see of the X display: the window by its title, its
// geometry, a screenshot of the screen, and input sent with xdotool.
#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace xdisplay {

struct Geometry {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Screenshot {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;         // w * h * 3
    uint32_t at(int x, int y) const;  // 0xRRGGBB; 0xFF000000 outside the screen
};

// Runs a shell command and returns what it printed; *status gets its exit status.
std::string run(const std::string& command, int* status = nullptr);

// The id of the visible window with exactly this title, or 0 if none.
unsigned long find_window(const std::string& title);
Geometry geometry(unsigned long window);
bool screenshot(Screenshot& shot);

// xdotool with these arguments; false when it failed.
bool xdotool(const std::string& args);
// The same on a thread of its own, so the caller can poll meanwhile: a click
// is seen only by a program that reads the mouse while it is made.
std::future<bool> xdotool_async(const std::string& args);

// In x_window_manager.cpp (Xlib).

// Asks the window manager to maximise the window (both ways), as its
// title bar's button would.
bool maximise(unsigned long window);

// A window manager (openbox) on the display for as long as this lives;
// running() is false when none could start.
class WindowManager {
   public:
    WindowManager();
    ~WindowManager();
    bool running() const { return pid_ > 0; }

   private:
    int pid_ = 0;
};

}  // namespace xdisplay
