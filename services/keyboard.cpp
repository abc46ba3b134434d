// The keyboard helpers over conio and the keyboard-flags byte.
#include "keyboard.h"

#include "conio.h"
#include "platform/pc.h"

void flush_kb() {
    while (kbhit()) getch();
}

void numlock_on() { pc::keyboard.flags |= pc::FLAG_NUM_LOCK; }
