// The terminal through POSIX termios.
#include "terminal.h"

#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "signal_handlers.h"

namespace terminal {

namespace {

// While the terminal is out of line mode, a signal that ends the program
// first puts the terminal's modes back (tcsetattr may be called from a
// handler), then ends the program as that signal would have.
termios line_mode;

extern "C" void restore_and_end(int sig) {
    tcsetattr(STDIN_FILENO, TCSANOW, &line_mode);
    signal(sig, SIG_DFL);
    raise(sig);
}

class KeyMode {
   public:
    KeyMode() {
        if (tcgetattr(STDIN_FILENO, &line_mode) != 0) return;
        handlers_.emplace(std::initializer_list<int>{SIGINT, SIGTERM, SIGHUP, SIGQUIT}, restore_and_end);
        termios one_key = line_mode;
        one_key.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        one_key.c_cc[VMIN] = 1;
        one_key.c_cc[VTIME] = 0;
        active_ = tcsetattr(STDIN_FILENO, TCSANOW, &one_key) == 0;
        if (!active_) handlers_.reset();
    }
    ~KeyMode() {
        if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &line_mode);
    }

   private:
    bool active_ = false;
    std::optional<signal_handlers> handlers_;
};

}  // namespace

bool can_wait_for_key() { return isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp(); }

int read_key() {
    std::fflush(stdout);
    if (!can_wait_for_key()) return 0;
    KeyMode mode;  // a terminal that refuses the key mode is read as it is
    unsigned char c = 0;
    ssize_t got;
    do {
        got = read(STDIN_FILENO, &c, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1 ? c : 0;
}

bool errors_go_with_output() {
    struct stat out, err;
    if (fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0) return true;
    return out.st_dev == err.st_dev && out.st_ino == err.st_ino;
}

}  // namespace terminal
