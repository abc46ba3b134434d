// Polling with a host wait once polls keep finding nothing.
#include "poll.h"

#include <algorithm>
#include <chrono>

#include "buttons.h"
#include "host.h"
#include "pc.h"

namespace poll {

namespace {

constexpr uint32_t IDLE_BEFORE_WAIT_MS = 1;  // empty polls for this long, then wait
// Polls in a row count as the program spinning in a wait only when each
// comes this soon after the one before, and only this many of them.
constexpr auto SPIN_GAP = std::chrono::microseconds(200);
constexpr int SPIN_POLLS = 16;

bool idle = false;
uint32_t idle_since = 0;
int empty_polls = 0;  // in a row, each soon after the one before
std::chrono::steady_clock::time_point last_poll;
int longest_sleep = host::WAIT_FOR_EVENT;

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

// A stretched delay ends when the host wakes it for an event. The program
// may still run more delays before it next polls (the second phase of a
// blink cycle); those that draw nothing then end at once, so the event is
// read at the next poll rather than a phase later.
bool woken = false;
uint32_t drawings_when_woken = 0;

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
    woken = false;
    empty_polls = 0;
    host::Backend* b = host::current();
    not_quiet(b && host::is_open() ? b->now_ms() : 0);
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
    auto started = std::chrono::steady_clock::now();
    if (started - last_poll > SPIN_GAP) empty_polls = 0;
    bool long_idle =
        idle && empty_polls >= SPIN_POLLS && now - idle_since >= IDLE_BEFORE_WAIT_MS && !buttons::pending();
    b->pump(long_idle ? longest_sleep : 0, host::Pump::Input);
    buttons::poll();
    last_poll = std::chrono::steady_clock::now();
    InputSeen now_seen = input_now();
    bool found = !(now_seen == last_seen);
    last_seen = now_seen;
    if (found || pc::video.drawings != drawings_seen) not_quiet(now);
    polled_while_quiet = true;
    woken = false;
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
        b->present();
        b->pump(buttons::pending() ? 0 : longest_sleep, host::Pump::Input);
        buttons::poll();
    }
    idle = false;
    woken = false;
}

void sleep(uint32_t ms) {
    host::Backend* b = host::current();
    if (!host::is_open()) return;
    b->present();
    uint32_t start = b->now_ms();
    if (ms > QUIET_DELAY_MAX_MS) {
        not_quiet(start);
        woken = false;
    } else if (woken) {
        if (pc::video.drawings == drawings_when_woken) {
            idle = false;
            return;
        }
        woken = false;
    }
    for (;;) {
        uint32_t now = b->now_ms();
        uint32_t elapsed = now - start;
        if (elapsed >= ms) break;
        // The host waits here for the rest of the time or until an event
        // arrives, so a delay costs no CPU and a closed window is still
        // noticed during the title's four seconds; in a quiet wait, until
        // the next event.
        int wait = static_cast<int>(ms - elapsed);
        bool stretched = quiet_delay(ms, now);
        if (stretched) wait = longest_sleep < 0 ? host::WAIT_FOR_EVENT : std::max(wait, longest_sleep);
        b->pump(wait, host::Pump::Delay);
        if (stretched) {
            woken = true;
            drawings_when_woken = pc::video.drawings;
            break;
        }
    }
    // A program that paces itself with delays (a blink loop) is not spinning:
    // its next polls answer at once instead of waiting in the host, so a
    // blink cycle keeps its 50 ms.
    idle = false;
}

}  // namespace poll
