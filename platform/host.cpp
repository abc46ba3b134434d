// Which host backend is installed, and whether its display is open.
#include "host.h"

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

}  // namespace host
