// How the keyboard, mouse and timer services wait on the host without
// spinning a core.
//
// The game's waits are tight polling loops. Each poll answers at once from
// the PC state; once polls have kept finding nothing for about a millisecond,
// the next one waits in the host for an event (a few milliseconds at most),
// so input still lands within milliseconds and an idle prompt costs nothing.
// Every wait also gives the host a chance to show video memory.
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

}  // namespace poll
