// The run of the program in the window: the signals, the wind-down after a close, the end.
#include <SDL.h>

#include "platform/run.h"
#include "sdl_host.h"
#include "sdl_signals.h"

namespace sdl {

int SdlHost::stop_signal_received() { return stop_signal(); }

void SdlHost::run_starts() {
    inert_ = false;
    ended_by_signal_ = 0;
    stop_signals_ = std::make_unique<StopSignals>();
}

void SdlHost::run_cut_short() {
    ended_by_signal_ = stop_signal();
    inert_ = true;
}

void SdlHost::run_over() { stop_signals_.reset(); }

int run_program(SdlHost& h, void (*entry)(), void (*on_window_closed)()) {
    // SDL would turn SIGTERM and SIGINT into a quit event of its own, the
    // same as a closed window; the run needs to know which it was.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    host::run(h, entry, on_window_closed);
    h.set_inert(false);
    if (int sig = h.ended_by_signal_) {
        end_by(sig);
        return 128 + sig;
    }
    return 0;
}

int run_program(void (*entry)(), void (*on_window_closed)(), const WindowSettings& settings) {
    static SdlHost h;
    h.configure(settings);
    return run_program(h, entry, on_window_closed);
}

}  // namespace sdl
