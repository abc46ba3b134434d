// The grid scan: the move search taken step by step over the grid, cell by
// cell, the reference the jump-table search is tested and measured against.
#pragma once

#include <cstdint>

#include "solver/search.h"

int8_t find_move(int8_t x0, int8_t y0, int8_t dir);
int8_t nextmove_grid();  // nextmove and nextmovepatch1, by the grid scan
int8_t nextmovepatch1_grid();
void movepeg();   // applies movetbl[current_move], then current_move + 1
void moveback();  // current_move - 1 and takes that jump back

// The search loop as run_search runs it, step by step: each step through
// options.next (nextmove and nextmovepatch1 taken by the grid scan), the
// dead-end test by counting the grid's pegs.
int16_t search_on_grid(const search_options& options);

// Which search run_search runs, and the questions of the solver with it.
enum class scan_method { tables, grid };
void use_scan(scan_method method);

// Puts the jump-table search back when it goes out of scope.
struct scan_method_guard {
    ~scan_method_guard() { use_scan(scan_method::tables); }
};
