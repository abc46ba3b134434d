// The player's window: the SDL2 host backend.
#pragma once

namespace sdl {

// Installs the SDL backend and runs the program's entry. When the player
// closes the window at any wait, on_window_closed runs (it ends the program
// the way a normal end does) and run_program returns 0. Returns entry's
// normal end as 0 too; the start-up failure path exits by itself.
int run_program(void (*entry)(), void (*on_window_closed)());

}  // namespace sdl
