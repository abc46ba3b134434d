// What the game's solver says about one position: the queries, the hint and the full solve.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/solver/position.h"

// One jump as [fromx, fromy, jx, jy, tox, toy].
using jump_cells = std::array<int, 6>;

struct position_report {
    position_mask position = 0;
    int pegs = 0;
    int solvable = 0;          // solve2
    int no_jump = 0;           // solve3
    bool has_hint = false;     // hint() recorded a jump
    char hint[3] = {0, 0, 0};  // fx, fy, d
    int sets = 0;              // sets the full solve stored
    int tally = 0;
    std::vector<jump_cells> solutions;  // each set's first `tally` jumps, set after set
    int search = 0;                     // SEARCH_* of the search that stored them
    int reached = 0;                    // solutions that search reached (can exceed 50)
    int exhaustive = 0;                 // 1 when some sequence of jumps leaves one peg
};

// Runs solve2, hint and the full solve on the position, each from a fresh
// game state, exactly as the game would call them (hint right after solve2,
// which lets it take solve2's searches; the full solve only where solve2
// found a solution, as it finds nothing elsewhere). No jump is the bit test
// of has_jump, which is what solve3 answers.
position_report analyse_position(position_mask mask);

// The Solve command's full solve (collect_solutions) of the position on
// `board`, asked right after solve2 on it. The full solve runs solve2's
// three searches in the same order, each only while nothing is stored, and
// a search that found no solution for solve2 walks the same pruned tree
// here and stores nothing; so it starts at the search that found solve2's
// solution (solve2_search). Leaves the store, tally and solutions_reached
// as collect_solutions does; returns the search that stored the sets.
int16_t full_solve_after_solve2();
