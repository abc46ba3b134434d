// Test helpers: positions written out as 15 characters in the fifteen-cell order.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "state/game_state.h"
#include "tests/board/fifteen_holes.h"
#include "tools/solver/position.h"
#include "tools/solver/reachable.h"

namespace testpos {

// Positions whose answers the solver's tests know, in the fifteen-cell order:
// (4,0) (3,1) (5,1) (2,2) (4,2) (6,2) (1,3) (3,3) (5,3) (7,3) (0,4) (2,4) (4,4) (6,4) (8,4)
constexpr const char* APEX_EMPTY = "oxxxxxxxxxxxxxx";  // the usual start
// Solvable, but only the search on the rotated board finds it.
constexpr const char* FOUR_PEGS = "oooooooxooxoxxo";  // (3,3) (0,4) (4,4) (6,4)
// Solvable, yet every search misses it: solve2 says no solution.
constexpr const char* FIVE_PEGS = "ooooooooxxxooxx";  // (5,3) (7,3) (0,4) (6,4) (8,4)
constexpr const char* NO_JUMP = "xooooooooooooox";    // (4,0) (8,4): two pegs, no jump
constexpr const char* ONE_PEG = "ooooooooooooxoo";    // (4,4): already won

// True when every cell off the triangle holds ' '.
inline bool only_triangle(const char grid[BOARD_W][BOARD_H] = board) {
    int holes_seen = 0;
    for (int x = 0; x < BOARD_W; ++x)
        for (int y = 0; y < BOARD_H; ++y)
            if (grid[x][y] != CELL_NONE) ++holes_seen;
    int triangle_filled = 0;
    for (const cell_xy& c : triangle_cells) triangle_filled += grid[c.x][c.y] != CELL_NONE;
    return holes_seen == triangle_filled;
}

inline std::string start_board_text(int empty_index) {
    std::string s(HOLES, 'x');
    s[empty_index] = 'o';
    return s;
}

// Positions in play with two or more pegs, as 15-character strings.
inline const std::vector<std::string>& in_play() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> v;
        for (position_mask m : reachable_positions())
            if (peg_count(m) >= 2) v.push_back(position_text(m));
        return v;
    }();
    return list;
}

inline bool resume_points_clear() {
    for (const move_struct& e : movetbl)
        if (e.fromx || e.fromy || e.dir) return false;
    return true;
}

}  // namespace testpos
