// Catching the signals that end a run for as long as an object lives, and
// putting back what each did before.
#pragma once

#include <signal.h>

#include <cstddef>
#include <initializer_list>

class signal_handlers {
   public:
    // Catches each of the signals with handler, except one that was ignored
    // when the program started (SIGINT in a job a script sent to the
    // background, SIGHUP under nohup): it stays ignored.
    signal_handlers(std::initializer_list<int> signals, void (*handler)(int));
    ~signal_handlers() { restore(); }
    signal_handlers(const signal_handlers&) = delete;
    signal_handlers& operator=(const signal_handlers&) = delete;

    // Gives each signal back what it did before; later calls do nothing.
    void restore();

   private:
    static constexpr size_t MOST = 8;
    int signals_[MOST] = {};
    struct sigaction saved_[MOST] = {};
    size_t count_ = 0;
};
