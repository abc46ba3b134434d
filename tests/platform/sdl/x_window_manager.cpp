// A window manager for the window tests, and asking it to maximise (Xlib).
#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "x_display.h"

namespace xdisplay {

bool maximise(unsigned long window) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;  // add
    e.xclient.data.l[1] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    e.xclient.data.l[2] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    e.xclient.data.l[3] = 1;  // from an application
    Status ok =
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XCloseDisplay(d);
    return ok != 0;
}

namespace {

// The window the running window manager names on the root, or "".
std::string check_window() {
    std::string out = run("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null");
    auto at = out.find("window id # ");
    return at == std::string::npos ? "" : out.substr(at + 12, out.find_first_of(" \n", at + 12) - at - 12);
}

bool window_exists(const std::string& id) {
    int status = 0;
    run("xwininfo -id " + id + " >/dev/null 2>&1", &status);
    return status == 0;
}

}  // namespace

// Openbox names its check window before it has finished starting; a window
// mapped in that moment may never be managed (SDL then waits for it
// forever), so it is given a moment more after it lists what it supports.
WindowManager::WindowManager() {
    int status = 0;
    std::string out = run("command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & echo $!; }", &status);
    pid_ = std::atoi(out.c_str());
    if (pid_ <= 0) return;
    for (int i = 0; i < 100; i++) {
        if (!check_window().empty() &&
            run("xprop -root _NET_SUPPORTED 2>/dev/null").find("_NET_WM_STATE_FULLSCREEN") !=
                std::string::npos) {
            usleep(500000);
            return;
        }
        usleep(50000);
    }
    kill(pid_, SIGKILL);
    pid_ = 0;
}

// Gone once its check window is: until then it may still take the next
// test's window for its own and never map it.
WindowManager::~WindowManager() {
    if (pid_ <= 0) return;
    std::string check = check_window();
    kill(pid_, SIGTERM);
    for (int i = 0; i < 200 && !check.empty() && window_exists(check); i++) {
        if (i == 100) kill(pid_, SIGKILL);
        usleep(20000);
    }
}

}  // namespace xdisplay
