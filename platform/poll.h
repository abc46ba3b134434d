// How the keyboard, mouse and timer services wait on the host without
// spinning a core.
//
// The game's waits are tight polling loops. Each poll answers at once from
// the PC state; once polls have kept finding nothing for about a millisecond,
// the next one sleeps in the host until an event comes (or a deadline of the
// host's own), so input lands at once and an idle prompt costs nothing.
// Every poll takes the next button change in (buttons.h), and every wait
// also gives the host a chance to show video memory.
#pragma once

#include <cstdint>

namespace poll {

// One input poll: called by every kbhit and mouse query before it reads the
// PC state. Does nothing when no host display is open.
void input();

// Blocks until a keystroke is waiting (used by getch).
void until_key();

// Blocks for ms milliseconds of host time, keeping events flowing.
void sleep(uint32_t ms);

// Forgets the idle state, e.g. after a backend was swapped.
void reset();

// The longest an idle poll sleeps in the host, for code that polls against
// a clock of its own (a test's time-out); negative, the default, is until
// the next event. Returns the setting it replaces.
int set_longest_sleep(int ms);

}  // namespace poll
