// Polling with a host wait once polls keep finding nothing.
#include "poll.h"

#include "host.h"
#include "pc.h"

namespace poll {

namespace {

constexpr uint32_t IDLE_BEFORE_WAIT_MS = 1;  // empty polls for this long, then wait
constexpr int HOST_WAIT_MS = 4;              // longest a single poll waits

bool idle = false;
uint32_t idle_since = 0;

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

}  // namespace

void reset() { idle = false; }

void input() {
    host::Backend* b = host::current();
    if (!host::is_open()) return;
    b->present();
    uint32_t now = b->now_ms();
    bool long_idle = idle && now - idle_since >= IDLE_BEFORE_WAIT_MS;
    b->pump(long_idle ? HOST_WAIT_MS : 0, host::Pump::Input);
    InputSeen now_seen = input_now();
    bool found = !(now_seen == last_seen);
    last_seen = now_seen;
    if (found) {
        idle = false;
    } else if (!idle) {
        idle = true;
        idle_since = now;
    }
}

void until_key() {
    host::Backend* b = host::current();
    if (!host::is_open()) return;
    while (!pc::key_waiting()) {
        b->present();
        b->pump(10, host::Pump::Input);
    }
    idle = false;
}

void sleep(uint32_t ms) {
    host::Backend* b = host::current();
    if (!host::is_open()) return;
    b->present();
    uint32_t start = b->now_ms();
    for (;;) {
        uint32_t elapsed = b->now_ms() - start;
        if (elapsed >= ms) break;
        // The host waits here for the rest of the time or until an event
        // arrives, so a delay costs no CPU and a closed window is still
        // noticed during the title's four seconds.
        b->pump(static_cast<int>(ms - elapsed), host::Pump::Delay);
    }
    // A program that paces itself with delays (a blink loop) is not spinning:
    // its next polls answer at once instead of waiting in the host, so a
    // blink cycle keeps its 50 ms.
    idle = false;
}

}  // namespace poll
