// Polling with a host wait once polls keep finding nothing.
#include "poll.h"

#include <algorithm>

#include "buttons.h"
#include "host.h"
#include "pc.h"

namespace poll {

namespace {

constexpr uint32_t IDLE_BEFORE_WAIT_MS = 1;  // empty polls for this long, then wait
// Polls in a row count as the program spinning in a wait only when each
// comes this soon after the one before, and only this many of them.
// Times are the backend's own clock, so a scripted run polls the same
// whatever the speed of the machine it runs on.
constexpr uint64_t SPIN_GAP_US = 200;
constexpr int SPIN_POLLS = 16;

bool idle = false;
uint32_t idle_since = 0;
int empty_polls = 0;  // in a row, each soon after the one before
uint64_t last_poll_us = 0;
int longest_sleep = host::WAIT_FOR_EVENT;

// The program's own time (buttons.h): the backend's clock, except that a
// pump counts for no more than the program asked to wait (nothing for a
// poll, the rest of the delay for a delay), so time the host slept waiting
// for an event does not count.
uint64_t program_us = 0;
uint64_t synced_us = 0;
bool synced = false;

void pump(host::Backend* b, int wait_ms, host::Pump why, uint32_t asked_ms) {
    uint64_t before = b->now_us();
    if (synced) program_us += before - synced_us;
    buttons::clock(program_us);
    b->pump(wait_ms, why);
    uint64_t after = b->now_us();
    program_us += std::min<uint64_t>(after - before, uint64_t{asked_ms} * 1000);
    synced_us = after;
    synced = true;
    buttons::clock(program_us);
}

// A wait that only polls and paces itself with short delays (a blink loop
// with no peg marked, say) while nothing is drawn and no input comes does
// the same thing over and over: once it has done so for a while, its short
// delays last until the next event, so the program sleeps instead of waking
// at every phase. A long delay (the title's) is the program's own deadline
// and never stretched; a drawing, an input or a button change still to be
// taken in ends the quiet.
constexpr uint32_t QUIET_AFTER_MS = 500;
constexpr uint32_t QUIET_DELAY_MAX_MS = 100;
uint32_t quiet_since = 0;
uint32_t drawings_seen = 0;
bool polled_while_quiet = false;  // only a program that looks for input waits for it

// What a poll can find: keys in the buffer and the mouse. A poll "found
// something" when any of it differs from the poll before.
struct InputSeen {
    int key_head, key_count, x, y, buttons;
    bool operator==(const InputSeen&) const = default;
};
InputSeen last_seen{};

InputSeen input_now() {
    const pc::Mouse& m = pc::mouse_state;
    return InputSeen{pc::keyboard.head, pc::keyboard.count, m.x, m.y, m.buttons};
}

void not_quiet(uint32_t now) {
    quiet_since = now;
    drawings_seen = pc::video.drawings;
    polled_while_quiet = false;
}

// Whether a delay of ms may last until the next event.
bool quiet_delay(uint32_t ms, uint32_t now) {
    if (pc::video.drawings != drawings_seen || !(input_now() == last_seen) || buttons::pending()) {
        not_quiet(now);
        return false;
    }
    return polled_while_quiet && ms <= QUIET_DELAY_MAX_MS && now - quiet_since >= QUIET_AFTER_MS;
}

}  // namespace

void reset() {
    idle = false;
    empty_polls = 0;
    synced = false;
    host::Backend* b = host::current();
    bool open = b && host::is_open();
    last_poll_us = open ? b->now_us() : 0;
    last_seen = input_now();
    not_quiet(open ? b->now_ms() : 0);
}

int set_longest_sleep(int ms) {
    int was = longest_sleep;
    longest_sleep = ms < 0 ? host::WAIT_FOR_EVENT : ms;
    return was;
}

void input() {
    host::Backend* b = host::current();
    if (!host::is_open()) return;
    b->present();
    uint32_t now = b->now_ms();
    // Asleep once polls keep finding nothing: the host wakes the poll for the
    // next event (a key, a click, a closed window) or its own next deadline.
    // Only a poll in a run of empty polls that follow each other at once
    // sleeps: after any stretch of work (the solver, drawing) the program is
    // not spinning in a wait, and a one-off poll such as a keyboard flush
    // must answer at once. A button change still to be taken in keeps the
    // polls going too.
    uint64_t started = b->now_us();
    if (started - last_poll_us > SPIN_GAP_US) empty_polls = 0;
    bool long_idle =
        idle && empty_polls >= SPIN_POLLS && now - idle_since >= IDLE_BEFORE_WAIT_MS && !buttons::pending();
    pump(b, long_idle ? longest_sleep : 0, host::Pump::Input, 0);
    buttons::poll();
    last_poll_us = b->now_us();
    InputSeen now_seen = input_now();
    bool found = !(now_seen == last_seen);
    last_seen = now_seen;
    if (found || pc::video.drawings != drawings_seen) not_quiet(now);
    polled_while_quiet = true;
    if (found) {
        idle = false;
        empty_polls = 0;
        return;
    }
    if (empty_polls < SPIN_POLLS) empty_polls++;
    if (!idle) {
        idle = true;
        idle_since = now;
    }
}

void until_key() {
    host::Backend* b = host::current();
    if (!host::is_open()) return;
    while (!pc::key_waiting()) {
        buttons::keys_only();  // clicks made now are not seen
        b->present();
        pump(b, buttons::pending() ? 0 : longest_sleep, host::Pump::Input, 0);
        buttons::poll();
    }
    idle = false;
}

void sleep(uint32_t ms) {
    host::Backend* b = host::current();
    if (!host::is_open()) return;
    b->present();
    uint32_t start = b->now_ms();
    if (ms > QUIET_DELAY_MAX_MS) not_quiet(start);
    for (;;) {
        uint32_t now = b->now_ms();
        uint32_t elapsed = now - start;
        if (elapsed >= ms) break;
        // The host waits here for the rest of the time or until an event
        // arrives, so a delay costs no CPU and a closed window is still
        // noticed during the title's four seconds; in a quiet wait, until
        // the next event.
        int wait = static_cast<int>(ms - elapsed);
        if (quiet_delay(ms, now))
            wait = longest_sleep < 0 ? host::WAIT_FOR_EVENT : std::max(wait, longest_sleep);
        pump(b, wait, host::Pump::Delay, ms - elapsed);
    }
    // A program that paces itself with delays (a blink loop) is not spinning:
    // its next polls answer at once instead of waiting in the host, so a
    // blink cycle keeps its 50 ms.
    idle = false;
}

}  // namespace poll
