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

WindowManager::WindowManager() {
    int status = 0;
    std::string out = run("command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & echo $!; }", &status);
    pid_ = std::atoi(out.c_str());
    if (pid_ <= 0) return;
    // Running once it names its check window on the root.
    for (int i = 0; i < 100; i++) {
        if (run("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") != std::string::npos)
            return;
        usleep(50000);
    }
    kill(pid_, SIGTERM);
    pid_ = 0;
}

WindowManager::~WindowManager() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Gone once the check window is (the next test's window must not meet it).
    for (int i = 0; i < 100 && kill(pid_, 0) == 0; i++) usleep(20000);
}

}  // namespace xdisplay
