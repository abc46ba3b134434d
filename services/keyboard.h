// The two keyboard helpers the game calls besides kbhit and getch.
#pragma once

void flush_kb();    // reads and discards every keystroke that is waiting
void numlock_on();  // sets the Num Lock bit of the keyboard-flags byte
