// The SDL2 window: opening and closing it, its first size, its icon, full screen, the clock.
#include "sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/pc.h"
#include "sdl_display.h"
#include "sdl_signals.h"  // for the run's StopSignals the host owns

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

SdlHost::SdlHost() = default;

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
    // The first frame is the program's first picture (the title), shown as
    // soon as it is drawn: no black frame before it to hold it back a refresh.
    presenter_ = Presenter{};
    if (!presenter_.ready(window_)) {
        why = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    stats_.presented_us = 0;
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

void SdlHost::pointer_changed() {
    if (window_) SDL_ShowCursor(pc::pointer_visible() ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace sdl
