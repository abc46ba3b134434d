// Times pictures from outside a program, as the X server sees them drawn.
//
//   picture_probe first [--full] TITLE PROGRAM [ARGS...]
//       starts PROGRAM and prints the milliseconds from its exec to the first
//       drawing in its window (titled TITLE) that shows anything but black;
//       with --full, the first such drawing once the window covers the screen.
//   picture_probe keys TITLE LABEL=KEY...
//       types each KEY (an X keysym name) into the window titled TITLE once
//       its picture has been still for a second, and times the drawing that
//       follows: to the first and to the last change before it is still
//       again. Prints one line per key and the median of each label.
//
// The drawings are read with the X Damage extension and the keys sent with
// XTEST, so the figures hold for any program: the game and a reference
// program are measured the same way in the same run.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// The picture counts as still after this long without a drawing; a key is
// typed once it has been still for a person's pause, long enough for a
// program to settle into the way it waits for a key.
constexpr double STILL_MS = 250;
constexpr double PAUSE_MS = 1000;

Display* dpy = nullptr;
int damage_event = 0, damage_error = 0;

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool titled(Window w, const char* title) {
    char* name = nullptr;
    bool same = XFetchName(dpy, w, &name) && name && std::strcmp(name, title) == 0;
    if (name) XFree(name);
    return same;
}

Window find(Window w, const char* title) {
    if (titled(w, title)) return w;
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(dpy, w, &root, &parent, &kids, &n)) {
        for (unsigned i = 0; i < n && !found; i++) found = find(kids[i], title);
        if (kids) XFree(kids);
    }
    return found;
}

// Waits for the next X event until `deadline` (ms of now_ms()); false on time-out.
bool next_event(XEvent& e, double deadline) {
    for (;;) {
        if (XPending(dpy)) {
            XNextEvent(dpy, &e);
            return true;
        }
        double left = deadline - now_ms();
        if (left <= 0) return false;
        struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(left) + 1);
    }
}

bool shows_something(Window w, const XRectangle& r) {
    XErrorHandler was = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XImage* image = XGetImage(dpy, w, r.x, r.y, r.width, r.height, AllPlanes, ZPixmap);
    XSync(dpy, False);
    XSetErrorHandler(was);
    if (!image) return false;
    bool seen = false;
    for (int y = 0; y < image->height && !seen; y++)
        for (int x = 0; x < image->width && !seen; x++) seen = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
    XDestroyImage(image);
    return seen;
}

bool covers_screen(Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(dpy, w, &a) && a.width == DisplayWidth(dpy, DefaultScreen(dpy)) &&
           a.height == DisplayHeight(dpy, DefaultScreen(dpy));
}

int first(const char* title, bool full, char** argv) {
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    double seen = -1, created = -1, drawn = -1;
    while (seen < 0) {
        XEvent e;
        if (!next_event(e, start + 20000)) break;
        if (e.type == CreateNotify) {
            if (created < 0) created = now_ms() - start;
            XDamageCreate(dpy, e.xcreatewindow.window, XDamageReportRawRectangles);
        } else if (e.type == damage_event + XDamageNotify) {
            auto& d = reinterpret_cast<XDamageNotifyEvent&>(e);
            double at = now_ms();
            if (!titled(d.drawable, title)) continue;
            if (drawn < 0) drawn = at - start;
            if ((!full || covers_screen(d.drawable)) && shows_something(d.drawable, d.area))
                seen = at - start;
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (seen < 0) {
        std::fprintf(stderr, "picture_probe: no picture in a window titled \"%s\"\n", title);
        return 1;
    }
    std::printf("window made at %.1f ms, first drawn in at %.1f ms; exec -> first picture: %.1f ms\n",
                created, drawn, seen);
    return 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int keys(const char* title, int n, char** keys_to_send) {
    Window w = 0;
    for (int i = 0; i < 400 && !w; i++, usleep(50000)) w = find(DefaultRootWindow(dpy), title);
    if (!w) {
        std::fprintf(stderr, "picture_probe: no window titled \"%s\"\n", title);
        return 1;
    }
    XDamageCreate(dpy, w, XDamageReportRawRectangles);
    XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
    XSync(dpy, False);
    // Waits until nothing has been drawn for STILL_MS; returns the time of
    // the first and the last drawing seen (-1 for none).
    auto until_still = [&](double& first_at, double& last_at, double still_ms) {
        first_at = last_at = -1;
        double quiet_from = now_ms();
        XEvent e;
        while (next_event(e, quiet_from + still_ms)) {
            if (e.type != damage_event + XDamageNotify) continue;
            double at = now_ms();
            if (first_at < 0) first_at = at;
            last_at = quiet_from = at;
        }
    };
    double a, b;
    std::map<std::string, std::vector<double>> firsts, lasts;
    std::vector<std::string> order;
    for (int i = 0; i < n; i++) {
        std::string named_key = keys_to_send[i];
        size_t eq = named_key.find('=');
        std::string label = named_key.substr(0, eq),
                    key = eq == std::string::npos ? named_key : named_key.substr(eq + 1);
        KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(key.c_str()));
        if (!code) {
            std::fprintf(stderr, "picture_probe: no key %s\n", key.c_str());
            return 1;
        }
        until_still(a, b, PAUSE_MS);
        double sent = now_ms();
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy, code, False, CurrentTime);
        XFlush(dpy);
        until_still(a, b, STILL_MS);
        if (a < 0) {
            std::printf("%-28s no change\n", label.c_str());
            continue;
        }
        if (!firsts.count(label)) order.push_back(label);
        firsts[label].push_back(a - sent);
        lasts[label].push_back(b - sent);
    }
    for (const std::string& label : order)
        std::printf("%-28s key -> first change %6.2f ms, -> last change %6.2f ms (median of %zu)\n",
                    label.c_str(), median(firsts[label]), median(lasts[label]), firsts[label].size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || (std::strcmp(argv[1], "first") != 0 && std::strcmp(argv[1], "keys") != 0)) {
        std::fprintf(
            stderr,
            "usage: picture_probe first [--full] TITLE PROGRAM [ARGS...] | keys TITLE LABEL=KEY...\n");
        return 2;
    }
    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "picture_probe: no X display\n");
        return 1;
    }
    int major, minor;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error) ||
        !XTestQueryExtension(dpy, &damage_error, &damage_error, &major, &minor)) {
        std::fprintf(stderr, "picture_probe: the X server lacks Damage or XTEST\n");
        return 1;
    }
    int rc = 0;
    if (std::strcmp(argv[1], "keys") == 0)
        rc = keys(argv[2], argc - 3, argv + 3);
    else if (std::strcmp(argv[2], "--full") == 0)
        rc = first(argv[3], true, argv + 4);
    else
        rc = first(argv[2], false, argv + 3);
    XCloseDisplay(dpy);
    return rc;
}
