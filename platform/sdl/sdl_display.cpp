// Finding the display: which SDL video driver to try, why none opened, and
// what happens when the X server goes away under the program.
#include "sdl_display.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#if ZARNEL_SDL_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace sdl::display {

namespace {

const char* variable(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// True when the user named this driver in SDL_VIDEODRIVER (which may list
// several, separated by commas).
bool driver_requested(const char* name) {
    const char* list = std::getenv(DRIVER_VARIABLE);
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = list; *p;) {
        const char* end = std::strchr(p, ',');
        size_t len = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if (len == n && SDL_strncasecmp(p, name, n) == 0) return true;
        if (!end) break;
        p = end + 1;
    }
    return false;
}

#if ZARNEL_SDL_X11
// Xlib calls this when the connection breaks and ends the process itself if
// it returns; its own exit would run the destructors, which ask the dead
// server to destroy the window and wait for it forever. So leave here,
// without them: there is nothing left to tidy on a display that has gone.
int connection_lost(Display*) {
    static const char message[] = "Zarnel Game: lost the connection to the display\n";
    ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
    (void)ignored;
    _exit(1);
}

// Xlib's default handler for a protocol error prints it and exits. SDL 2.26
// can send its wake-up event to a window it has just destroyed while it shuts
// down (on its second connection), and that BadWindow would turn a clean
// "[N]o" into exit status 1. A failed request cannot harm the game's own
// state, which lives in video memory, so such errors are ignored. SDL puts its
// own handler in front while it runs and hands on what it does not handle to
// the one it found at start, and puts that one back when it quits: so this
// must be in place before SDL starts.
int ignore_protocol_error(Display*, XErrorEvent*) { return 0; }

// The window-type property `name` of `window`, as a list of 32-bit values
// (XIDs or atoms; Xlib hands them over as longs).
std::vector<unsigned long> property(Display* d, Window window, const char* name, Atom type) {
    std::vector<unsigned long> values;
    Atom actual = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 1024, False, type, &actual, &format, &n,
                           &after, &data) == Success &&
        data && actual == type && format == 32) {
        const unsigned long* v = reinterpret_cast<const unsigned long*>(data);
        values.assign(v, v + n);
    }
    if (data) XFree(data);
    return values;
}
#endif

}  // namespace

void before_video_starts() {
#if ZARNEL_SDL_X11
    XSetErrorHandler(ignore_protocol_error);
#endif
}

bool choose_driver(std::string& why) {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
    if (variable(DRIVER_VARIABLE)) return true;  // the user's choice, tried as named
    const char* x = variable("DISPLAY");
    const char* wayland = variable("WAYLAND_DISPLAY");
    if (!x && !wayland) {
        why = no_display_reason(nullptr);
        return false;
    }
    // A hint set by an earlier open may name the other display: set it each time.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x && wayland ? nullptr : x ? "x11" : "wayland");
#else
    (void)why;
#endif
    return true;
}

bool unrequested_invisible_driver(const char* name) {
    bool invisible = name && (SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0);
    return invisible && !driver_requested(name);
}

std::string no_display_reason(const char* detail) {
    // A driver the user named did not start: that, and SDL's own reason, is
    // the whole story (the display variables may well be fine).
    if (const char* named = variable(DRIVER_VARIABLE))
        return std::string("cannot start the video driver ") + DRIVER_VARIABLE + " names (" + named + ")" +
               (detail && *detail ? std::string(": ") + detail : std::string());
    const char* x = variable("DISPLAY");
    const char* wayland = variable("WAYLAND_DISPLAY");
    std::string why = "no display found";
    if (!x && !wayland)
        why += " (DISPLAY and WAYLAND_DISPLAY are not set)";
    else if (x)
        why += std::string(" (cannot open DISPLAY ") + x + ")";
    else
        why += std::string(" (cannot open WAYLAND_DISPLAY ") + wayland + ")";
    // SDL's "x11 not available" for a driver it was told to try says no more than that.
    static const char generic[] = " not available";
    size_t n = detail ? std::strlen(detail) : 0;
    bool says_more =
        n > 0 && !(n >= sizeof generic - 1 && std::strcmp(detail + n - (sizeof generic - 1), generic) == 0);
    if (says_more) why += std::string(": ") + detail;
    return why;
}

void exit_when_lost() {
#if ZARNEL_SDL_X11
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && SDL_strcasecmp(driver, "x11") == 0) XSetIOErrorHandler(connection_lost);
#endif
}

bool window_manager_gives_full_screen(SDL_Window* window) {
#if ZARNEL_SDL_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* d = info.info.x11.display;
    Window root = DefaultRootWindow(d);
    // A window manager that follows the desktop conventions names a window
    // of its own on the root, which names itself again (a stale property
    // left by one that has gone does not), and lists full screen among the
    // states it supports.
    std::vector<unsigned long> check = property(d, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.empty()) return false;
    std::vector<unsigned long> self = property(d, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (self.empty() || self[0] != check[0]) return false;
    Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    for (unsigned long a : property(d, root, "_NET_SUPPORTED", XA_ATOM))
        if (a == fullscreen) return true;
    return false;
#else
    (void)window;
    return true;
#endif
}

}  // namespace sdl::display
