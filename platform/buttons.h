// The mouse buttons, and the keys that follow them, between the host
// backends and the PC's driver state and keyboard buffer.
//
// Backends hand every button change, pointer move and key here, in the order
// they happened. What happens to them follows the wait the program has open
// (poll.h): whether it reads the button. While one that does is open, a
// change made then is seen by
// it: a change is shown in the driver state and stays there until a query of
// the button has seen it, and a press stays on for HOLD_POLLS input polls
// from that query, so every query of the wait's answer (the position, the
// release wait) still finds it; only then does the next change follow.
// Pointer moves and keys wait behind the changes before them, so a click is
// read where it happened and a key typed after a click never takes effect
// before it. At most MAX_PENDING changes wait, as a mouse driver keeps no
// backlog: a press into a full queue is dropped, and a release into a full
// queue takes back the press it ends, so what is lost is a whole click and
// the button never sticks down. A press let go before any query saw it down,
// behind a key still unread, is lost too: the wait reads the keyboard first,
// and a PC's button would be up again when it looked (a digit, then a quick
// click, is the digit). While no such wait is open (the title, the solver
// thinking, a wait on keys alone), everything takes effect at once: a click
// made and let go then is lost; a button still held when a wait on it
// begins reads as held.
//
// One press, one click: a wait that returns with the press that answered it
// still down (a command button, the dialog) ends with spend_held_press(). If
// the left button alone was the last thing a query reported (no key found
// since), that press reads as up until really released and pressed again. A
// press that answered nothing (a key ended the wait) counts at the next.
#pragma once

#include <cstdint>

namespace buttons {

constexpr int HOLD_POLLS = 8;
constexpr int MAX_PENDING = 4;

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

// From the input polls: whether the wait open now reads the button (when it
// does not, what waits is taken in at the next poll); poll() runs once per
// input poll, after the backend's pump.
void follow(bool reads_button);
void poll();

// True while something handed in is not yet in the PC state, or a shown
// press is still held for the queries of its wait, so the next poll must not
// sleep in the host.
bool pending();

// Counts everything that has reached the PC state: a poll that finds it
// unchanged found nothing new.
uint32_t taken_in();

// What a query of the mouse driver reports as the button bits: the driver
// state, with a spent press of the left button read as up.
int query();

// The program found a key waiting (kbhit): a press held now answers nothing.
void key_seen();

// A wait that answered with the button still down has ended (see above).
void spend_held_press();

// Forgets everything pending and the press rule's state (a new run).
void reset();

}  // namespace buttons
