// The summary of `zarnel-solver --stats`: the solver's verdicts over every position in play.
#pragma once

#include <cstdio>

#include "state/game_state.h"

struct start_board_row {
    int empty_x = 0, empty_y = 0;
    int sets = 0;     // sets the full solve stored
    int search = 0;   // SEARCH_* of the search that stored them
    int reached = 0;  // solutions that search reached
    int tally = 0;
};

struct play_stats {
    int positions = 0;   // positions in play with two or more pegs
    int solvable = 0;    // solve2 says 1
    int unsolvable = 0;  // solve2 says 0
    int missed = 0;      // of those, solvable all the same (exhaustive check)
    // Most solutions one full-solve search reached from a position where it
    // was the search that stored them.
    int most_row = 0, most_column = 0, most_rotated = 0;
    start_board_row starts[HOLES];
};

play_stats compute_stats();
void print_stats(const play_stats& s, std::FILE* out);
const char* search_name(int search);
