// Test helpers: the board's fifteen holes written out as 15 characters in the fifteen-cell order.
#pragma once

#include <cstring>
#include <string>

#include "state/game_state.h"

namespace testpos {

// Puts a position on `board`: 15 characters in the fifteen-cell order,
// every other cell ' '.
inline void put(const char* fifteen) {
    std::memset(board, CELL_NONE, sizeof board);
    for (int i = 0; i < HOLES; ++i) board[triangle_cells[i].x][triangle_cells[i].y] = fifteen[i];
}

inline std::string holes(const char grid[BOARD_W][BOARD_H] = board) {
    std::string s;
    for (const cell_xy& c : triangle_cells) s += grid[c.x][c.y];
    return s;
}

}  // namespace testpos
