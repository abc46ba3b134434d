// Catching the signals that end a run, and putting their handlers back.
#include "signal_handlers.h"

signal_handlers::signal_handlers(std::initializer_list<int> signals, void (*handler)(int)) {
    for (int sig : signals) {
        if (count_ == MOST) break;
        struct sigaction a {};
        a.sa_handler = handler;
        sigemptyset(&a.sa_mask);
        signals_[count_] = sig;
        sigaction(sig, nullptr, &saved_[count_]);
        if (saved_[count_].sa_handler != SIG_IGN) sigaction(sig, &a, nullptr);
        count_++;
    }
}

void signal_handlers::restore() {
    for (size_t i = 0; i < count_; i++) sigaction(signals_[i], &saved_[i], nullptr);
    count_ = 0;
}
