// The stop signals' handler, its watcher thread and the end by a signal.
#include "sdl_signals.h"

#include <SDL.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace sdl {

namespace {

// Carries a stop signal from its handler into SDL's event queue. note_stop_signal keeps the number
// and writes a byte to a pipe; watch, blocked on the other end in its own thread, turns that byte
// into SDL_QUIT. The number and the write end are globals because a handler is given only the
// signal number.
volatile sig_atomic_t stop_signal_number = 0;
int wake_fd = -1;

extern "C" void note_stop_signal(int sig) {
    // write may change errno, which the interrupted code could be about to read.
    int saved = errno;
    if (!stop_signal_number) stop_signal_number = sig;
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

}  // namespace

StopSignals::StopSignals() {
    stop_signal_number = 0;
    if (pipe2(pipe_, O_CLOEXEC) != 0) pipe_[0] = pipe_[1] = -1;
    wake_fd = pipe_[1];
    if (pipe_[0] >= 0) watcher_ = std::thread(watch, pipe_[0]);
    handlers_.emplace(std::initializer_list<int>{SIGTERM, SIGINT, SIGHUP}, note_stop_signal);
}

StopSignals::~StopSignals() {
    // The handlers go first, so that none of them writes to the pipe once it is closed.
    handlers_.reset();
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

int stop_signal() { return stop_signal_number; }

void end_by(int sig) {
    std::fflush(nullptr);
    struct sigaction a {};
    a.sa_handler = SIG_DFL;
    sigemptyset(&a.sa_mask);
    sigaction(sig, &a, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    // While sig is blocked, raise would only leave it pending and end_by would return.
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
}

}  // namespace sdl
