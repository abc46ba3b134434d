// What the game's solver says about one position: the queries, the hint and the full solve.
#pragma once

#include <array>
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
    std::vector<std::vector<jump_cells>> solutions;  // each set's first `tally` jumps
    int search = 0;                                  // SEARCH_* of the search that stored them
    int reached = 0;                                 // solutions that search reached (can exceed 50)
    int exhaustive = 0;                              // 1 when some sequence of jumps leaves one peg
};

// Runs solve2, hint, solve3 and the full solve on the position, each from a
// fresh game state, exactly as the game would call them (hint right after
// solve2, which lets it take solve2's searches; the full solve only where
// solve2 found a solution, as it finds nothing elsewhere).
position_report analyse_position(position_mask mask);
