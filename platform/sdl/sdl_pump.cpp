// The pump: a wait for SDL's next event, everything queued taken at once,
// and the close or a stop signal turned into RunEnded.
#include <SDL.h>

#include <algorithm>

#include "sdl_host.h"

namespace sdl {

// Everything SDL has queued is taken at once, in order, into
// platform/buttons, which hands keys, button changes and moves to the
// program's polls in the order they were made and drops a backlog of clicks.
void SdlHost::drain() {
    // A quit or a stop signal (SIGTERM, SIGINT, SIGHUP) ends the run at
    // once, whatever is queued before it.
    if (SDL_HasEvent(SDL_QUIT) || stop_signal_received()) throw host::RunEnded{host::RunEnded::WindowClosed};
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        if (e.type != SDL_POLLSENTINEL) handle(e);
}

void SdlHost::pump(int wait_ms, host::Pump why) {
    if (inert_ || !window_) {
        if (wait_ms != 0) SDL_Delay(wait_ms > 0 ? static_cast<uint32_t>(wait_ms) : 1u);
        return;
    }
    if (why == host::Pump::Glance && wait_ms == 0) return drain();
    // A waiting pump sleeps in SDL until the next event (SDL reads the
    // display connection first, and returns at once when something is
    // queued), for at most the time asked, and no longer than until a
    // deferred frame is due, so the last change is always shown.
    int wait = wait_ms;
    bool showing = wait != 0 && presenter_.pending() && !shows_nothing();
    if (showing && ms_until_frame_due() == 0) draw_frame();
    if (showing && presenter_.pending()) {
        int due = ms_until_frame_due();
        wait = wait < 0 ? due : std::min(wait, due);
    }
    // Before the pump sleeps: what the program now waits on is heard at once.
    if (settings_.on_poll) settings_.on_poll();
    if (wait != 0)
        SDL_WaitEventTimeout(nullptr, wait);
    else
        SDL_PumpEvents();
    drain();
    present();
}

}  // namespace sdl
