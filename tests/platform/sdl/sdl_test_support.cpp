// Polling helpers and the environment guard of the window tests.
#include "sdl_test_support.h"

#include <cstdlib>

#include "platform/poll.h"
#include "services/conio.h"
#include "services/mouse.h"
#include "services/wait_reads.h"
#include "x_display.h"

namespace sdltest {

bool poll_until(const std::function<bool()>& done, int timeout_ms) {
    uint64_t end = sdl::SdlHost::micros() + static_cast<uint64_t>(timeout_ms) * 1000;
    mouse m;
    // Idle polls sleep until the next event; a few milliseconds at most
    // here, so the time-out is noticed.
    int was = poll::set_longest_sleep(4);
    bool ok = false;
    const wait_reads wait(reads::keys_and_button);
    for (;;) {
        kbhit();
        m.button();
        if (done()) {
            ok = true;
            break;
        }
        // The time-out is checked after done(), so done() is called at least once even with a
        // time-out of 0, and a condition met on the last poll still counts.
        if (sdl::SdlHost::micros() > end) break;
    }
    poll::set_longest_sleep(was);
    return ok;
}

void poll_for(int ms) {
    poll_until([] { return false; }, ms);
}

unsigned long wait_for_window(int timeout_ms) {
    unsigned long id = 0;
    // The assignment inside the condition keeps the result of the latest look, so id is still 0
    // after a time-out.
    poll_until([&] { return (id = xdisplay::find_window("Zarnel Game")) != 0; }, timeout_ms);
    return id;
}

EnvGuard::EnvGuard(std::initializer_list<const char*> names) {
    for (const char* n : names) {
        const char* v = std::getenv(n);
        // present tells a variable that was unset from one set to an empty value; both are stored
        // as "", but the destructor unsets the first and sets the second.
        saved_.push_back({n, v ? v : "", v != nullptr});
    }
}

EnvGuard::~EnvGuard() {
    for (const Saved& s : saved_) {
        if (s.present)
            setenv(s.name.c_str(), s.value.c_str(), 1);
        else
            unsetenv(s.name.c_str());
    }
}

// Only names given to the constructor are put back, so list a variable there before changing it
// here.
void EnvGuard::set(const char* name, const char* value) { setenv(name, value, 1); }
void EnvGuard::unset(const char* name) { unsetenv(name); }

}  // namespace sdltest
