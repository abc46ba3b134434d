// The terminal the program was started from, for the time no window is open
// (the start-up failure path: a message and a key to end).
#pragma once

namespace terminal {

// True when a key can be read from the terminal: standard input is one, and
// this process is its foreground job. A job in the background (or started
// with no terminal at all) would wait for ever, or be stopped for touching
// the terminal, so it does not wait.
bool can_wait_for_key();

// Reads one key from the terminal, without echo and without waiting for
// Enter; the terminal's modes are put back at once, and also when a signal
// ends the program during the wait. Anything written to standard output
// is shown first. Returns 0 at once when can_wait_for_key() is false, and 0
// when the input has ended.
int read_key();

// True when standard error goes where standard output goes (the same
// terminal, file or pipe), or when either cannot be told.
bool errors_go_with_output();

}  // namespace terminal
