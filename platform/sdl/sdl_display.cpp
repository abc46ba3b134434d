// Finding the display: which SDL video driver to try, why none opened, and
// what happens when the X server goes away under the program.
#include "sdl_display.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "sdl_host.h"

#if ZARNEL_SDL_X11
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

}  // namespace sdl::display
