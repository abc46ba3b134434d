// Keyboard and timer services over the PC's keyboard buffer and the host clock.
#include "conio.h"

#include <cstdio>

#include "platform/buttons.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "platform/poll.h"
#include "platform/terminal.h"
#include "wait_reads.h"

int kbhit() {
    poll::input(poll::Query::Keys);
    if (!pc::key_waiting()) return 0;
    buttons::key_seen();  // a press held now did not answer this wait
    return 1;
}

int getch() {
    // Before the graphics display is open (the start-up failure path) the
    // only keyboard is the terminal, when there is one to wait on.
    if (!host::is_open()) return terminal::read_key();
    pc::Keyboard& kb = pc::keyboard;
    if (kb.pending_scan) {
        kb.pending_scan = false;
        return kb.scan;
    }
    {
        const wait_reads wait(reads::keys);  // clicks made now are not seen
        poll::until_key();
    }
    pc::Keystroke k = pc::key_pop();
    if (k.ch == 0) {
        kb.pending_scan = true;
        kb.scan = k.scan;
    }
    return k.ch;
}

void delay(unsigned ms) { poll::sleep(ms); }

// The game's screen was the window, and closing the graphics took it away.
// The terminal the program was started from is the person's own, with what
// they ran before and what the program told them (a saved picture's path), so
// nothing of it is cleared: only what the program wrote there is shown.
void clrscr() { std::fflush(stdout); }
