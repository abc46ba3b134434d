// Keyboard and timer services over the PC's keyboard buffer and the host clock.
#include "conio.h"

#include <cstdio>
#include <termios.h>
#include <unistd.h>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/poll.h"

int kbhit() {
    poll::input();
    return pc::key_waiting() ? 1 : 0;
}

// Before the graphics display is open (the start-up failure path) the only
// keyboard is the terminal: read one byte, or give up at once when standard
// input is not a terminal or has ended, so an unattended run never hangs.
// The terminal is switched out of line mode for that one read, so any key
// answers (not only Enter), and switched back at once.
static int terminal_getch() {
    if (!isatty(STDIN_FILENO)) return 0;
    std::fflush(stdout);
    termios saved;
    bool raw = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (raw) {
        termios one_key = saved;
        one_key.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        one_key.c_cc[VMIN] = 1;
        one_key.c_cc[VTIME] = 0;
        raw = tcsetattr(STDIN_FILENO, TCSANOW, &one_key) == 0;
    }
    unsigned char c = 0;
    ssize_t got = read(STDIN_FILENO, &c, 1);
    if (raw) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return got == 1 ? c : 0;
}

int getch() {
    if (!host::is_open()) return terminal_getch();
    pc::Keyboard& kb = pc::keyboard;
    if (kb.pending_scan) {
        kb.pending_scan = false;
        return kb.scan;
    }
    poll::until_key();
    pc::Keystroke k = pc::key_pop();
    if (k.ch == 0) {
        kb.pending_scan = true;
        kb.scan = k.scan;
    }
    return k.ch;
}

void delay(unsigned ms) { poll::sleep(ms); }

void clrscr() {
    // The text screen is the terminal we were started from; only clear a real one.
    if (isatty(STDOUT_FILENO)) std::fputs("\033[H\033[2J", stdout);
    std::fflush(stdout);
}
