// How the keyboard, mouse and timer services wait on the host without
// spinning a core, following the open wait (services/wait_reads.h; the
// innermost of nested ones) and no clock or count of their own: a wait's
// start shows its picture at once; the button queue (buttons.h) holds a
// click only for a wait on the button. Each poll answers at once from the
// PC state; a wait back at the query its round began with, nothing new
// taken in or drawn since (its loop went round once), sleeps in that poll
// until the host's next event or deadline (a frame it deferred). A delay in
// a wait that drew nothing since it last polled lasts until the next event
// (at once if input came since); every other delay keeps its time. The
// polls straight after a delay of the same wait only glance (host::Pump::
// Glance) at what it took in. Polls outside any wait never sleep.
#pragma once

#include <cstdint>

namespace poll {

// What a poll asks about: the keyboard (kbhit), the button, or the pointer's
// x or y. Each is a query of its own, as the driver's are.
enum class Query : uint8_t { Keys, Button, X, Y };

// One input poll: called by every kbhit and mouse query before it reads the
// PC state. Does nothing when no host display is open.
void input(Query asked);

// Blocks until a keystroke is waiting (used by getch).
void until_key();

// Blocks for ms milliseconds of host time, keeping events flowing (see above
// for a delay in a wait that draws nothing).
void sleep(uint32_t ms);

// What a wait reads: these bits.
constexpr int READS_KEYS = 1, READS_BUTTON = 2;

// A wait begins: it reads `reads`; answers_once, its press held on answers
// nothing more (buttons::spend_held_press). Returns the depth to hand back
// to end_wait when it ends.
int begin_wait(int reads, bool answers_once);
void end_wait(int depth);

// Forgets the open waits and the rounds (a new run).
void reset();

// The longest an idle poll sleeps in the host, for code that polls against
// a clock of its own (a test's time-out); negative, the default, is until
// the next event. Returns the setting it replaces.
int set_longest_sleep(int ms);

}  // namespace poll
