// The built zarnel program as a child process under an X display, and where
// its 640 x 480 picture lies on the X screen: shared by the tests that drive
// the real window from outside.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "platform/pc.h"
#include "tests/platform/sdl/x_display.h"

namespace e2e {

inline bool eventually(const std::function<bool()>& done, int timeout_ms, int every_ms = 100) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(every_ms));
    }
}

// The program at `path` in a child process; `in_child` runs in the child
// just before the program starts (its environment, its standard error).
class Program {
   public:
    bool start(const char* path, const std::function<void()>& in_child = {}) {
        pid_ = fork();
        if (pid_ == 0) {
            // A program that cannot open its window asks for a key on its
            // terminal; the test's terminal is the person's, so it gets none.
            int none = open("/dev/null", O_RDONLY);
            if (none >= 0) dup2(none, STDIN_FILENO);
            if (in_child) in_child();
            execl(path, path, static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid_ > 0;
    }
    // The exit status once the program has ended by itself within timeout_ms, or -1.
    int wait_exit(int timeout_ms) {
        int status = -1;
        eventually(
            [&] {
                int st = 0;
                if (waitpid(pid_, &st, WNOHANG) != pid_) return false;
                status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                pid_ = -1;
                return true;
            },
            timeout_ms, 20);
        return status;
    }
    ~Program() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

   private:
    pid_t pid_ = -1;
};

// Where the 640 x 480 picture lies on the X screen, found from a board
// screen: its bottom row is the triangle's white base, edge to edge.
struct Picture {
    double left = 0, top = 0, scale = 0;
    bool found() const { return scale > 0; }
    int sx(double gx) const { return static_cast<int>(std::floor(left + (gx + 0.5) * scale)); }
    int sy(double gy) const { return static_cast<int>(std::floor(top + (gy + 0.5) * scale)); }
};

// The picture inside the window's geometry g; not found() when no row of it
// is the triangle's base.
inline Picture find_picture(const xdisplay::Screenshot& shot, const xdisplay::Geometry& g) {
    constexpr int WHITE_COLOUR = 15;
    Picture p;
    for (int y = std::min(shot.h - 1, g.y + g.h - 1); y >= g.y; y--) {
        int first = -1, last = -1;
        for (int x = g.x; x < g.x + g.w && x < shot.w; x++) {
            if (shot.at(x, y) != pc::palette[WHITE_COLOUR]) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0 || last - first < 300) continue;
        p.scale = (last - first + 1) / 640.0;
        p.left = first;
        p.top = y + 1 - 480 * p.scale;
        return p;
    }
    return p;
}

}  // namespace e2e
