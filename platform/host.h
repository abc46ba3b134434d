// The seam between the PC state and the real world: one host backend at a time.
//
// A backend fills the keyboard buffer and the mouse state from its events,
// shows video memory and keeps the clock. The SDL window, the scripted
// headless machine and the browser canvas each implement this interface;
// nothing above platform/ knows which one runs. The seam's other half is
// terminal.h: the terminal the program was started from, for the time no
// display is open, implemented once for POSIX and once for the page.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// Why a pump is asked for: the program polling for input, or sitting in a
// timed delay. The script backend delivers its events only to input polls.
// A Glance is an input poll straight after a delay of the same wait (a
// blink's): the delay has just taken in what the host had, so a backend
// need not ask its system again.
enum class Pump { Input, Delay, Glance };

// A pump's wait_ms that asks to wait for the next event however long that
// takes (a backend may still return earlier for a deadline of its own, such
// as a frame it deferred).
constexpr int WAIT_FOR_EVENT = -1;

class Backend {
   public:
    virtual ~Backend() = default;
    // Opens the display. Returns false and says why when there is none.
    virtual bool open(std::string& why) = 0;
    virtual void close() = 0;
    // Moves waiting real-world events into the PC state: keys into the
    // keyboard buffer, button changes and pointer moves into buttons.h. With
    // wait_ms > 0 it may wait up to that long for an event when none is
    // waiting, with WAIT_FOR_EVENT until one comes; a Delay pump lets that
    // much time pass (the script backend advances its clock by it).
    virtual void pump(int wait_ms, Pump why) = 0;
    // Shows video memory if it changed; may skip a frame to keep to the
    // display refresh, so callers simply call it at every poll.
    virtual void present() = 0;
    // The program waits on what it drew (a wait began, a delay): shown now.
    virtual void present_now() { present(); }
    // Mirrors the mouse driver's cursor flag onto the real pointer.
    virtual void pointer_changed() {}
    virtual uint32_t now_ms() = 0;

    // The steps of run(), for a backend that keeps something for the length
    // of a run: once installed, before the entry; when the run ends from
    // beneath the game, before the program winds down; after the entry,
    // before the display closes.
    virtual void run_starts() {}
    virtual void run_cut_short() {}
    virtual void run_over() {}
};

// How a run can end from beneath the game: the player closed the window, or
// a test script ran out while the program waited for more input. Backends
// throw it from pump(); the program's entry point catches it.
struct RunEnded {
    enum Why { WindowClosed, ScriptUsedUp } why;
};

void install(Backend* backend);  // not owned; nullptr uninstalls
Backend* current();
bool is_open();  // open() succeeded and close() not yet called
bool open(std::string& why);
void close();

}  // namespace host
