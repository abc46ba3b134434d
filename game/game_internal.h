// The pieces of the game flow that only the game folder calls (and the
// screenshot tool, which draws single screens the way the game does).
#pragma once

#include <cstdint>

// Fonts, driver (or the failure exit), graphics screen and screen geometry.
void open_screen();

// Start-up up to the title: open_screen, then the title held for four seconds.
void start_up();
// The title screen itself (also drawn by the benchmarks of new screens).
void draw_title();

// The loop over games, from the first starting hole to the last "[N]o".
void play_games();

// The end-of-game rating drawn over the final position.
void show_rating();
const char* rating_text(int16_t pegs);

// The solver's verdict beside the board: green while it finds a solution,
// red when it finds none.
void status_line();
