// The board seen as a 15-bit peg pattern, and the jump tables the scans take their next jump from.
//
// The grid `board` stays what the searches work on; this is only a faster way
// of reading it. When the grid holds the triangle, or the triangle turned half
// a turn (the rotated board), with every other cell holding neither a peg nor
// an empty hole, the jumps find_move could find depend on nothing but which of
// the fifteen holes hold pegs. For each layout and scan order the possible
// jumps are numbered in the order a scan tries them (by cell in scan order,
// then by direction), so that "the next jump from this resume point" is the
// lowest set bit of (the legal jumps of the pattern) & (the jumps at or after
// the resume cell with at least the resume direction).
#pragma once

#include <cstdint>

#include "state/game_state.h"

enum board_layout : int8_t { LAYOUT_OTHER = -1, LAYOUT_TRIANGLE = 0, LAYOUT_ROTATED = 1 };
enum scan_order : int8_t { SCAN_ROWS = 0, SCAN_COLUMNS = 1 };

// What the grid holds: its layout and, for the two known layouts, the pattern
// (bit i set when hole i, in the fifteen-cell order, holds a peg; on the
// rotated board hole i is the cell (8 - x, 4 - y) of triangle cell i).
struct board_view {
    board_layout layout;
    uint16_t pegs;
};
board_view read_board_view();

// Landing and jumped cell offsets per direction code 0..5, as the move rules have them.
constexpr int8_t land_dx[6] = {2, 4, 2, -2, -4, -2};
constexpr int8_t land_dy[6] = {-2, 0, 2, 2, 0, -2};
constexpr int8_t over_dx[6] = {1, 2, 1, -1, -2, -1};
constexpr int8_t over_dy[6] = {-1, 0, 1, 1, 0, -1};

// Everything a search needs of one jump, in one place.
struct jump_info {
    uint64_t ahead;          // what a scan that found this jump may find next
    move_struct entry;       // what find_move writes for it
    uint8_t from, over, to;  // its cells as indices x * 5 + y into the grid
    uint16_t flip;           // the pattern bits it changes
};

// For one byte of a pattern, the jumps whose moving, jumped and landing hole
// respectively holds a peg among the eight holes of that byte.
struct byte_jumps {
    uint64_t from, over, to;
};

struct jump_table {
    int jumps;                             // how many the layout has (36 for both)
    jump_info jump[64];                    // in the order the scan tries them
    uint64_t resume[BOARD_W][BOARD_H][7];  // jumps from cell (x, y) on in scan order, direction >= s
    byte_jumps low[256], high[128];
    scan_order order;
};

// The table of a layout and scan order, built on first use.
const jump_table& jumps_for(board_layout layout, scan_order order);

// The legal jumps of a pattern: the moving and the jumped hole hold a peg,
// the landing hole does not.
inline uint64_t legal_jumps(const jump_table& t, uint16_t pegs) {
    const byte_jumps& a = t.low[pegs & 0xffu];
    const byte_jumps& b = t.high[(pegs >> 8) & 0x7fu];
    return (a.from | b.from) & (a.over | b.over) & ~(a.to | b.to);
}

uint64_t resume_jumps_outside(const jump_table& t, int x, int y, int s);

// The jumps a scan may still find from the resume point (x, y) with first
// direction s, in the order the grid scan visits them: every jump from that
// cell on whose direction is at least s.
inline uint64_t resume_jumps(const jump_table& t, int x, int y, int s) {
    if (static_cast<unsigned>(x) < BOARD_W && static_cast<unsigned>(y) < BOARD_H &&
        static_cast<unsigned>(s) < 7)
        return t.resume[x][y][s];
    return resume_jumps_outside(t, x, y, s);
}
