// Which host backend is installed, whether its display is open, and the run sequence.
#include "host.h"

#include "pc.h"
#include "poll.h"

namespace host {

// Keeps one installed backend and whether its display is open. open() and close() act on whatever
// is installed, while run() installs a backend and leaves none behind, so runs may follow one
// another but cannot nest.
static Backend* installed = nullptr;
static bool opened = false;

void install(Backend* backend) {
    installed = backend;
    opened = false;
}

Backend* current() { return installed; }

bool is_open() { return installed && opened; }

bool open(std::string& why) {
    if (!installed) {
        why = "no host backend installed";
        return false;
    }
    // A repeated open() succeeds without reaching the backend; a failed one leaves the flag false,
    // so a later call tries again.
    if (!opened) opened = installed->open(why);
    return opened;
}

void close() {
    if (installed && opened) installed->close();
    opened = false;
}

Ending run(Backend& backend, const std::function<void()>& entry, const std::function<void()>& on_ended) {
    pc::power_on();
    // Comes after power_on() because it takes the fresh keyboard and mouse state as its baseline.
    poll::reset();
    install(&backend);
    backend.run_starts();
    Ending ending = Ending::Returned;
    try {
        entry();
    } catch (const RunEnded& e) {
        ending = e.why == RunEnded::ScriptUsedUp ? Ending::ScriptUsedUp : Ending::WindowClosed;
        backend.run_cut_short();
        if (on_ended) on_ended();
    }
    backend.run_over();
    close();
    install(nullptr);
    return ending;
}

}  // namespace host
