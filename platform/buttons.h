// The mouse buttons, and the keys that follow them, between the host
// backends and the PC's driver state and keyboard buffer.
//
// Backends hand every button change, pointer move and key here, in the order
// they happened. What happens to them depends on whether the program reads
// the mouse (reading(), below).
//
// While it reads the mouse, a change made then is seen by that wait: a
// change is shown in the driver state and stays there until a query of the
// button has seen it, and a press stays on for HOLD_POLLS input polls from
// that query, so every query of the wait's answer (the position, the
// release wait) still finds it; only then does the next change follow.
// Pointer moves and keys wait behind the changes before them, so a click is
// read where it happened and a key typed after a click never takes effect
// before it. At most MAX_PENDING changes wait, as a mouse driver keeps no
// backlog: a press into a full queue is dropped, and a release into a full
// queue takes back the press it ends, so what is lost is a whole click and
// the button never sticks down.
//
// While the program does not read the mouse (the title's delay, the solver
// thinking, a redraw, a wait that reads only keys), everything handed in
// takes effect at once and leaves nothing behind: a click made and let go
// then is lost, as on a PC whose program polls nothing; a button still held
// when a mouse-reading wait begins reads as held.
//
// One press, one click: the game's waits answer a press while the button is
// still down, and every answer that returns with the button down (a command
// button, the dialog's cells) goes on to a new screen (the screen cleared)
// before the program waits again. So once a query has reported the left
// button alone down, the press answered that wait (no key was found after
// it) and a new screen has begun, the press is spent: queries read the left
// button as up until it has really been released and pressed again. A press
// that answered nothing (a key ended the wait while it was held) still counts
// on the next screen. Whatever follows a held press on the same screen (a
// release wait, a drag into a box, the replay's blink handing its click on
// to the step's wait) still sees it down.
#pragma once

#include <cstdint>

namespace buttons {

constexpr int HOLD_POLLS = 8;
constexpr int MAX_PENDING = 4;

// The program reads the mouse while it has queried the button within the
// last READ_US of its own time (see clock()) and has not since begun a wait
// that reads only keys. The slowest mouse-reading wait, a blink loop, queries
// once per 50 ms cycle plus its drawing; twice that leaves room for a slow
// machine, and stays well under the time a player takes to move on to the
// next prompt.
constexpr uint64_t READ_US = 100000;

// From the backends: the pointer moved to (x, y) in screen pixels; the button
// bits became `bits`. latest() is the button state after the last change
// handed in, for backends that report one button at a time.
void move_to(int x, int y);
void set(int bits);
int latest();
// A keystroke (as pc::key_push) or a numeric-keypad key (as
// pc::keypad_push); false when the keyboard buffer is full and it is dropped.
bool key(uint8_t ch, uint8_t scan);
bool keypad(char key);

// From the input polls. clock() gives the program's own time in
// microseconds: the backend's clock less what the host slept beyond what the
// program asked for (an idle poll's sleep, a quiet wait's stretched delay),
// so a wait asleep between events still reads the mouse. keys_only() says a
// wait that reads only keys (getch) has begun. poll() runs once per input
// poll, after the backend's pump.
void clock(uint64_t program_us);
void keys_only();
void poll();
bool reading();

// True while something handed in is not yet in the PC state, so the next
// poll must not sleep in the host.
bool pending();

// What a query of the mouse driver reports as the button bits: the driver
// state, with a spent press of the left button read as up.
int query();

// The program found a key waiting (kbhit): a press held now answers nothing.
void key_seen();

// Forgets everything pending and the press rule's state (power-on).
void reset();

}  // namespace buttons
