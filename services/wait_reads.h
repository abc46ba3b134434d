// What a wait loop reads, declared in one line for as long as the loop runs.
//
//     const wait_reads wait(reads::keys_and_button);
//     for (;;) { ... kbhit() ... mouse.button() ... }
//
// Everything beneath the game follows the innermost open declaration, and
// nothing else: while a wait that reads the button is open, a button change
// is seen by it, in the order it was made with the keys; while none is open
// (the title, the solver thinking, a wait on keys alone) a change takes
// effect at once and a click let go is lost. When a wait begins, the picture
// drawn so far is shown at once; a wait that has gone round once finding
// nothing sleeps in the host until the next event; a delay inside a wait that
// has drawn nothing since it last looked lasts until the next event. Waits
// nest: a release loop inside a blink declares its own and, when it ends,
// the outer one is in force again.
#pragma once

#include <cstdint>

// The bits are those of platform/poll.h.
enum class reads : uint8_t { keys = 1, button = 2, keys_and_button = 3 };

// A wait that returns while the press that answered it is still down (a
// command button, the play-again dialog's cells) says so: held on, that
// press reads as up from then until it is let go, so it answers one
// question only. Every other wait hands a held press on to the next
// (a blink's press to the wait that reads it).
enum class held_press : uint8_t { carries_on, answers_once };

class wait_reads {
   public:
    explicit wait_reads(reads what, held_press press = held_press::carries_on);
    ~wait_reads();
    wait_reads(const wait_reads&) = delete;
    wait_reads& operator=(const wait_reads&) = delete;

   private:
    int depth_;  // the waits open around this one
};
