// The page's side of terminal.h: a program in the browser was started from
// no terminal, so nothing waits for a key there.
#include <cstdio>

#include "platform/terminal.h"

namespace terminal {

bool can_wait_for_key() { return false; }

int read_key() {
    std::fflush(stdout);
    return 0;
}

// Both reach the page's console.
bool errors_go_with_output() { return true; }

}  // namespace terminal
