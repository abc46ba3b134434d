// The window's frames: paced to the display refresh, none while nothing shows.
#include <SDL.h>

#include "sdl_host.h"

namespace sdl {

void SdlHost::read_refresh() {
    SDL_DisplayMode mode;
    int hz = 0;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0) hz = mode.refresh_rate;
    refresh_hz_ = hz > 0 ? hz : 60.0;
    frame_us_ = static_cast<uint64_t>(1000000.0 / refresh_hz_);
}

// Frames are paced to the display refresh by the clock rather than by
// vsync, so a present never blocks a poll. Pacing is for a program that
// keeps drawing between its polls: a change drawn too soon after the last
// frame waits for the next pump that finds the frame due. A program that
// begins a wait or a delay waits on its picture, complete: present_now
// shows it at once.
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
    if (ms_until_frame_due() == 0) present_now();
}

void SdlHost::present_now() {
    if (!shows_nothing() && presenter_.pending()) draw_frame();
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

}  // namespace sdl
