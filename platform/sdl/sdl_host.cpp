// The SDL2 window: opening it, showing video memory, the clock, and the run.
#include "sdl_host.h"

#include <SDL.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <string>
#include <thread>

#include "platform/pc.h"
#include "platform/poll.h"
#include "sdl_display.h"

namespace sdl {

namespace {

constexpr int W = pc::SCREEN_W;
constexpr int H = pc::SCREEN_H;
// Room kept below the usable height for a title bar, which SDL cannot
// measure before the window is shown.
constexpr int TITLE_BAR_ALLOWANCE = 48;
// Tries at starting SDL's video before the display counts as missing
// (50, 100 and 200 ms apart).
constexpr int VIDEO_START_ATTEMPTS = 4;

// The first window size. Asked for a scale, that multiple of 640 x 480
// when the usable area of the first display holds it. Otherwise the picture
// as large as that area holds, by the rule the picture follows inside the
// window (a whole-number scale when it gives up at most a fifth of the area, else the
// area's height or width): on a 1366 x 768 desktop that is 960 x 720 rather
// than 640 x 480. Never below 1x, as a display too small for that is no
// place to shrink the game.
void first_size(int asked, int& w, int& h) {
    SDL_Rect usable;
    int room_w = 0, room_h = 0;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        room_w = usable.w;
        room_h = usable.h - TITLE_BAR_ALLOWANCE;
    }
    if (asked > 0 && ((asked * W <= room_w && asked * H <= room_h) || room_w <= 0)) {
        w = asked * W;
        h = asked * H;
        return;
    }
    Layout l = fit(room_w, room_h);
    w = l.w;
    h = l.h;
    if (w < W || h < H) {
        w = W;
        h = H;
    }
}

}  // namespace

SdlHost::~SdlHost() { close(); }

uint64_t SdlHost::micros() {
    static const uint64_t freq = SDL_GetPerformanceFrequency();
    return SDL_GetPerformanceCounter() * 1000000ull / freq;
}

uint32_t SdlHost::now_ms() { return SDL_GetTicks(); }

bool SdlHost::open(std::string& why) {
    if (window_) return true;
    if (!display::choose_driver(why)) return false;
    // A present that never waits for the display (where SDL draws the window
    // surface through a renderer of its own): the program's waits poll, and
    // a blocked present would stall every poll.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    display::before_video_starts();
    // An X server may refuse a connection now and then (Xvfb under load
    // closes about one in a hundred new ones made just as another client's
    // closes), and SDL then reports no display: a failed start is tried
    // again a few times, a moment apart, before it counts.
    for (int attempt = 1; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0; attempt++) {
        if (attempt == VIDEO_START_ATTEMPTS) {
            why = display::no_display_reason(SDL_GetError());
            SDL_Quit();
            return false;
        }
        SDL_Delay(static_cast<uint32_t>(50 << (attempt - 1)));
    }
    video_started_ = true;
    display::exit_when_lost();
    // With no display SDL quietly settles on a driver that shows nothing;
    // the player would face an invisible window, so that counts as none.
    if (display::unrequested_invisible_driver(SDL_GetCurrentVideoDriver())) {
        why = display::no_display_reason(nullptr);
        close();
        return false;
    }
    // Under X, SDL would otherwise draw the window surface through an OpenGL
    // texture, uploading and drawing the whole window for every change; its
    // own shared-memory images push only the rectangles a frame names.
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION,
                driver && SDL_strcasecmp(driver, "x11") == 0 ? "0" : nullptr);
    if (!open_window(why)) {
        close();
        return false;
    }
    return true;
}

bool SdlHost::open_window(std::string& why) {
    int w = W, h = H;
    first_size(settings_.scale, w, h);
    window_ = SDL_CreateWindow("Zarnel Game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) {
        why = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, W / 4, H / 4);
    set_icon();
    covering_ = false;
    SDL_ShowWindow(window_);
    if (settings_.fullscreen) set_fullscreen(true);
    read_refresh();
    SDL_StartTextInput();
    pointer_changed();
    swallow_text_ = false;
    presenter_ = Presenter{};
    if (presenter_.frame(window_) < 0) {
        why = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    stats_.presents++;
    stats_.presented_us = micros();
    return true;
}

void SdlHost::close() {
    // Forget the window and the subsystem before tearing them down: should
    // anything inside SDL end the process on the way (an X error handler
    // calling exit), the destructor's close() then has nothing left to do
    // instead of freeing SDL's state a second time.
    SDL_Window* window = window_;
    bool started = video_started_;
    window_ = nullptr;
    video_started_ = false;
    if (window) SDL_DestroyWindow(window);
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
}

void SdlHost::set_icon() {
    int n = settings_.icon_size;
    if (n <= 0 || settings_.icon_rgba.size() != static_cast<size_t>(n) * n * 4) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(settings_.icon_rgba.data(), n, n, 32, n * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;  // a window without an icon still plays
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

bool SdlHost::fullscreen() const {
    return window_ && (covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

// Full screen is the window manager's to give. Without one (a bare X
// session, a kiosk) SDL would still take the window for full screen and
// size its surface to the display while the window stays as it was; so the
// window is moved and sized to cover the display itself.
void SdlHost::set_fullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    if (on) {
        Windowed& w = windowed_;
        w.maximised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
        SDL_GetWindowPosition(window_, &w.x, &w.y);
        SDL_GetWindowSize(window_, &w.w, &w.h);
        SDL_Rect bounds;
        if (!display::window_manager_gives_full_screen(window_) &&
            SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) == 0) {
            covering_ = true;
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        } else {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    } else {
        if (covering_)
            covering_ = false;
        else
            SDL_SetWindowFullscreen(window_, 0);
        const Windowed& w = windowed_;
        if (w.maximised) {
            SDL_MaximizeWindow(window_);
        } else if (w.w > 0 && w.h > 0) {
            SDL_SetWindowSize(window_, w.w, w.h);
            SDL_SetWindowPosition(window_, w.x, w.y);
        }
    }
    presenter_.invalidate();
}

void SdlHost::read_refresh() {
    SDL_DisplayMode mode;
    int hz = 0;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0) hz = mode.refresh_rate;
    refresh_hz_ = hz > 0 ? hz : 60.0;
    frame_us_ = static_cast<uint64_t>(1000000.0 / refresh_hz_);
}

void SdlHost::pointer_changed() {
    if (window_) SDL_ShowCursor(pc::pointer_visible() ? SDL_ENABLE : SDL_DISABLE);
}

// Frames are paced to the display refresh by the clock rather than by
// vsync, so a present never blocks a poll. A change drawn too soon after
// the last frame waits for the next pump that finds the frame due.
bool SdlHost::frame_due() const { return micros() - stats_.presented_us >= frame_us_; }

int SdlHost::ms_until_frame_due() const {
    uint64_t since = micros() - stats_.presented_us;
    if (since >= frame_us_) return 0;
    return static_cast<int>((frame_us_ - since + 999) / 1000);
}

// A minimised or hidden window shows nothing, so it is given no frames: the
// changes wait, and the frame that restoring it asks for shows them all.
bool SdlHost::shows_nothing() const {
    return !window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SdlHost::present() {
    if (shows_nothing() || !presenter_.pending()) return;
    if (!frame_due()) return;
    draw_frame();
}

// The presenter shows what changed (sdl_present.cpp); a frame in which
// nothing differed is not counted and does not hold back the next one.
void SdlHost::draw_frame() {
    uint64_t start = micros();
    long pushed = presenter_.frame(window_);
    if (pushed == 0) return;
    stats_.presented_us = micros();  // a failed frame waits a refresh before it is tried again
    if (pushed < 0) return;
    stats_.presents++;
    stats_.pixels_pushed = pushed;
    stats_.frame_cost_us = stats_.presented_us - start;
}

namespace {

// SIGTERM, SIGINT and SIGHUP end the run the way closing the window does.
// The handler notes which one came and wakes a watcher thread through a
// pipe (all it may safely do); the watcher posts a quit event, which also
// wakes a pump waiting inside SDL, and the pump ends the run.
constexpr int STOP_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
volatile sig_atomic_t stop_signal = 0;
int wake_fd = -1;

extern "C" void note_stop_signal(int sig) {
    int saved = errno;
    if (!stop_signal) stop_signal = sig;
    char one = 1;
    ssize_t ignored = write(wake_fd, &one, 1);
    (void)ignored;
    errno = saved;
}

void watch(int fd) {
    for (;;) {
        char c = 0;
        ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == 0) return;  // 0: the run is over
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

// The handlers and the watcher for the length of a run. A signal that was
// ignored when the program started (SIGINT in a job a script sent to the
// background, SIGHUP under nohup) stays ignored.
class StopSignals {
   public:
    StopSignals() {
        stop_signal = 0;
        if (pipe2(pipe_, O_CLOEXEC) != 0) pipe_[0] = pipe_[1] = -1;
        wake_fd = pipe_[1];
        if (pipe_[0] >= 0) watcher_ = std::thread(watch, pipe_[0]);
        for (size_t i = 0; i < std::size(STOP_SIGNALS); i++) {
            struct sigaction a {};
            a.sa_handler = note_stop_signal;
            sigemptyset(&a.sa_mask);
            sigaction(STOP_SIGNALS[i], nullptr, &saved_[i]);
            if (saved_[i].sa_handler != SIG_IGN) sigaction(STOP_SIGNALS[i], &a, nullptr);
        }
    }
    ~StopSignals() {
        for (size_t i = 0; i < std::size(STOP_SIGNALS); i++) sigaction(STOP_SIGNALS[i], &saved_[i], nullptr);
        if (watcher_.joinable()) {
            char end = 0;
            while (write(pipe_[1], &end, 1) < 0 && errno == EINTR) {
            }
            watcher_.join();
        }
        wake_fd = -1;
        for (int fd : pipe_)
            if (fd >= 0) ::close(fd);
    }

   private:
    struct sigaction saved_[std::size(STOP_SIGNALS)];
    int pipe_[2];
    std::thread watcher_;
};

// After the clean end a signal asked for, the program ends by that signal,
// as the conventions want (exit status 128 + its number to a shell; and a
// shell running a loop of programs stops at an interrupt only when the
// program died of it). Anything buffered is written out first.
void end_by(int sig) {
    std::fflush(nullptr);
    struct sigaction a {};
    a.sa_handler = SIG_DFL;
    sigemptyset(&a.sa_mask);
    sigaction(sig, &a, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
}

}  // namespace

int SdlHost::stop_signal_received() { return stop_signal; }

int run_program(SdlHost& h, void (*entry)(), void (*on_window_closed)()) {
    int ended_by = 0;
    {
        // SDL would turn SIGTERM and SIGINT into a quit event of its own,
        // the same as a closed window; the run needs to know which it was.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        pc::power_on();
        poll::reset();
        h.set_inert(false);
        host::install(&h);
        {
            StopSignals signals;
            try {
                entry();
            } catch (const host::RunEnded&) {
                ended_by = stop_signal;
                h.set_inert(true);
                if (on_window_closed) on_window_closed();
            }
        }
        host::close();
        host::install(nullptr);
        h.set_inert(false);
    }
    if (ended_by) {
        end_by(ended_by);
        return 128 + ended_by;
    }
    return 0;
}

int run_program(void (*entry)(), void (*on_window_closed)(), const WindowSettings& settings) {
    static SdlHost h;
    h.configure(settings);
    return run_program(h, entry, on_window_closed);
}

}  // namespace sdl
