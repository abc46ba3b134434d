// SIGTERM, SIGINT and SIGHUP during a run: they end it the way closing the
// window does, and the process then ends by the signal.
#pragma once

#include <optional>
#include <thread>

#include "platform/signal_handlers.h"

namespace sdl {

// The handlers and their watcher thread, for as long as the object lives.
// The handler notes which signal came and wakes the watcher through a pipe
// (all it may safely do); the watcher posts a quit event, which also wakes a
// pump waiting inside SDL, and the pump ends the run.
class StopSignals {
   public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

   private:
    std::optional<signal_handlers> handlers_;
    int pipe_[2];
    std::thread watcher_;
};

// The first of the signals that came since the last StopSignals began, or 0.
int stop_signal();

// After the clean end a signal asked for, the program ends by that signal,
// as the conventions want (exit status 128 + its number to a shell; and a
// shell running a loop of programs stops at an interrupt only when the
// program died of it). Anything buffered is written out first.
void end_by(int sig);

}  // namespace sdl
