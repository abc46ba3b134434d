// The pieces of the game flow that only the game folder calls.
#pragma once

#include <cstdint>

// Start-up up to the title: fonts, driver (or the failure exit), graphics
// screen, screen geometry, the title held for four seconds.
void start_up();

// The loop over games, from the first starting hole to the last "[N]o".
void play_games();

// The end-of-game rating drawn over the final position.
void show_rating();
const char* rating_text(int16_t pegs);
