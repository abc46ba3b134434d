// The mouse buttons between the host backends and the mouse driver's state.
//
// Backends hand every button change and pointer move here, in the order they
// happened; the program's input polls take them into pc::mouse_state.
//
// One change at a time: a change stays visible for HOLD_POLLS input polls
// before the next one is taken, so a click whose press and release arrive
// together still reaches every query of a wait. Pointer moves that come
// while a change is held wait with it, so a click is read where it happened.
// At most MAX_PENDING changes wait behind the one shown, as a mouse driver
// keeps no backlog: a press into a full queue is dropped, and a release into
// a full queue takes back the press it ends, so what is lost is a whole
// click and the button never sticks down. Keys never wait for any of this.
//
// One press, one click: the game's waits answer a press while the button is
// still down, and every answer that returns with the button down (a command
// button, the dialog's cells) goes on to a new screen (the screen cleared)
// before the program waits again. So once a query has reported the left
// button alone down and a new screen has begun since, the press is spent:
// queries read the left button as up until it has really been released and
// pressed again. Whatever follows a held press on the same screen (a release
// wait, a drag into a box, the replay's blink handing its click on to the
// step's wait) still sees it down.
#pragma once

namespace buttons {

constexpr int HOLD_POLLS = 8;
constexpr int MAX_PENDING = 4;

// From the backends: the pointer moved to (x, y) in screen pixels; the button
// bits became `bits`. latest() is the button state after the last change
// handed in, for backends that report one button at a time.
void move_to(int x, int y);
void set(int bits);
int latest();

// One input poll, after the backend's pump: counts the shown change's hold
// down and takes the next change in when it has run out.
void poll();

// True while something handed in is not yet in the driver state, so the
// next poll must not sleep in the host.
bool pending();

// What a query of the mouse driver reports as the button bits: the driver
// state, with a spent press of the left button read as up.
int query();

// Forgets everything pending and the press rule's state (power-on).
void reset();

}  // namespace buttons
