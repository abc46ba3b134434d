// The keyboard helpers over conio and the keyboard-flags byte.
#include "keyboard.h"

#include "conio.h"
#include "platform/pc.h"
#include "platform/poll.h"

// The same polls as kbhit, but a key thrown away answers nothing: a press
// held through the flush (a command button's) stays the one that answered.
void flush_kb() {
    for (;;) {
        poll::input(poll::Query::Keys);
        if (!pc::key_waiting()) return;
        getch();
    }
}

void numlock_on() { pc::keyboard.flags |= pc::FLAG_NUM_LOCK; }
