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
uint32_t last_serial = 0;

// Anything a poll can find: keys and mouse changes.
uint32_t input_serial() {
    const pc::Mouse& m = pc::mouse_state;
    return static_cast<uint32_t>(pc::keyboard.count) * 7919u + static_cast<uint32_t>(m.buttons) * 104729u +
           static_cast<uint32_t>(m.x) * 31u + static_cast<uint32_t>(m.y) * 1009u +
           static_cast<uint32_t>(pc::keyboard.head) * 613u;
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
    uint32_t serial = input_serial();
    bool found = serial != last_serial;
    last_serial = serial;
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
