// The SDL2 window: opening it, showing video memory, the clock, and the run.
#include "sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/pc.h"
#include "platform/poll.h"

namespace sdl {

namespace {

constexpr int W = pc::SCREEN_W;
constexpr int H = pc::SCREEN_H;
// Room kept below the usable height for a title bar, which SDL cannot
// measure before the window is shown.
constexpr int TITLE_BAR_ALLOWANCE = 48;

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

bool invisible_driver(const char* name) {
    return name && (SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0);
}

const char* variable(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Says which display was looked for; detail is SDL's own error, if any.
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
    if (detail && *detail) why += std::string(": ") + detail;
    return why;
}

// The largest integer multiple of 640 x 480 that fits the usable area of
// the first display, at least 1x.
int first_scale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    int s = std::min(usable.w / W, (usable.h - TITLE_BAR_ALLOWANCE) / H);
    return std::max(1, s);
}

}  // namespace

SdlHost::~SdlHost() { close(); }

uint64_t SdlHost::micros() {
    static const uint64_t freq = SDL_GetPerformanceFrequency();
    return SDL_GetPerformanceCounter() * 1000000ull / freq;
}

uint32_t SdlHost::now_ms() { return SDL_GetTicks(); }

void SdlHost::sleep_ms(uint32_t ms) { SDL_Delay(ms); }

bool SdlHost::open(std::string& why) {
    if (window_) return true;
    // Crisp pixels, and a present that never waits for the display: the
    // program's waits poll, and a blocked present would stall every poll.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = no_display_reason(SDL_GetError());
        return false;
    }
    video_started_ = true;
    // With no display SDL quietly settles on a driver that shows nothing;
    // the player would face an invisible window, so that counts as none.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (invisible_driver(driver) && !driver_requested(driver)) {
        why = no_display_reason(nullptr);
        close();
        return false;
    }
    if (!open_window(why)) {
        close();
        return false;
    }
    return true;
}

bool SdlHost::open_window(std::string& why) {
    int s = first_scale();
    window_ = SDL_CreateWindow("Zarnel Game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, W * s, H * s,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) {
        why = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, W / 4, H / 4);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        why = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_, W, H);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, W, H);
    if (!texture_) {
        why = std::string("cannot create the screen texture: ") + SDL_GetError();
        return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_ShowWindow(window_);
    fit_scaling();
    read_refresh();
    SDL_StartTextInput();
    pointer_changed();
    hold_polls_ = 0;
    swallow_text_ = false;
    draw_frame();
    return true;
}

void SdlHost::close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (video_started_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        video_started_ = false;
    }
}

bool SdlHost::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlHost::toggle_fullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw_ = true;
}

// An integer scale keeps every pixel the same size, but below 640 x 480 it
// would crop the picture; there the scale may be fractional (still nearest).
void SdlHost::fit_scaling() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_RenderSetIntegerScale(renderer_, ow >= W && oh >= H ? SDL_TRUE : SDL_FALSE);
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

void SdlHost::present() {
    if (!window_ || !(pc::video.changed || redraw_)) return;
    if (!frame_due()) return;
    draw_frame();
}

// Video memory becomes a picture here: each colour number is looked up in
// the palette and written into the streaming texture row by row (the
// texture's rows may be wider than 640 pixels, hence the pitch), then the
// renderer scales the texture into the letterboxed window.
void SdlHost::draw_frame() {
    pc::video.changed = false;
    redraw_ = false;
    if (!texture_) return;  // lost with the device and not rebuilt: nothing to show
    uint64_t start = micros();
    static uint32_t argb[16];
    if (!argb[15])
        for (int i = 0; i < 16; i++) argb[i] = 0xFF000000u | pc::palette[i];
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < H; y++) {
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
            const uint8_t* src = pc::video.pixels[y];
            for (int x = 0; x < W; x++) row[x] = argb[src[x] & 15];
        }
        SDL_UnlockTexture(texture_);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    stats_.presents++;
    stats_.presented_us = micros();
    stats_.frame_cost_us = stats_.presented_us - start;
}

int run_program(SdlHost& h, void (*entry)(), void (*on_window_closed)()) {
    pc::power_on();
    poll::reset();
    h.set_inert(false);
    host::install(&h);
    try {
        entry();
    } catch (const host::RunEnded&) {
        h.set_inert(true);
        if (on_window_closed) on_window_closed();
    }
    host::close();
    host::install(nullptr);
    h.set_inert(false);
    return 0;
}

int run_program(void (*entry)(), void (*on_window_closed)()) {
    static SdlHost h;
    return run_program(h, entry, on_window_closed);
}

}  // namespace sdl
