// Keyboard and timer services: what the game waits and reads keys with.
//
// kbhit never blocks and never removes a keystroke; getch blocks for the next
// one and returns its character, or 0 and then the scan code for a key that has
// none. delay blocks for a number of milliseconds. While no graphics display is
// open (the start-up failure path), getch reads the terminal instead, and
// returns 0 at once when waiting there could never be answered: standard
// input is no terminal, or the program runs in the background.
#pragma once

int kbhit();  // 0 when no keystroke waits, otherwise 1
int getch();  // next character code 0..255, without echo
void delay(unsigned ms);
void clrscr();  // after graphics closed: shows what was written to standard output, clears nothing
