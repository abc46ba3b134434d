// The full solve: collects up to fifty complete solutions into the store.
#pragma once

#include <cstdint>

#include "solver/search.h"

// Steps of the Solve command up to the replay: stores the solutions of the
// position on `board` and leaves board2 and colorstore holding it.
void collect_solutions();
int16_t solvepatch1();    // 0 when the column-order search stored a solution
int16_t solvepatch1_b();  // the same on the rotated board, sets turned back
void store();             // movetbl -> set current_set, then current_set + 1
void restore();           // set current_set -> movetbl

// What the last collect_solutions() did, for the solver tool and the tests:
// the search whose solutions were stored (SEARCH_* of search.h, or
// SEARCH_NONE), and how many solutions that search reached, which can be
// more than the fifty stored.
extern int16_t solutions_search;
extern int16_t solutions_reached;
