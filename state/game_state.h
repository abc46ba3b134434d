// Shared types and the global game state that every part of the game talks through.
//
// The game is plain procedural code over these globals: routines take few or no
// arguments and read and write the grids and flags below. Nothing is allocated
// at run time. Grids are indexed [x][y], column x = 0..8, row y = 0..4; only the
// fifteen cells with |x - 4| <= y and x + y even belong to the triangle.
#pragma once

#include <cstdint>

constexpr int BOARD_W = 9;
constexpr int BOARD_H = 5;
constexpr int STACK_SIZE = 50;  // entries of the search's move stack
constexpr int STORE_SETS = 50;  // solution sets the full solve can keep

// Cell codes of the board grids.
constexpr char CELL_NONE = ' ';  // not a hole
constexpr char CELL_PEG = 'x';
constexpr char CELL_EMPTY = 'o';

// Colour numbers of the standard 16-colour palette, eight to a row.
// clang-format off
enum : int16_t {
    BLACK = 0, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
    DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};
// clang-format on
constexpr int16_t NO_COLOR = 32;  // colour entry of a cell outside the triangle

// One jump. In the player's validated `move`, dir is the direction code 0..5;
// in the solver's stack and store it is the direction code + 1.
struct move_struct {
    int8_t fromx, fromy;  // the moving peg
    int8_t tox, toy;      // the landing hole
    int8_t jx, jy;        // the jumped peg
    int8_t dir;
};

// The fifteen triangle cells (the holes) row by row from the apex, left to right.
constexpr int HOLES = 15;
struct cell_xy {
    int8_t x, y;
};
extern const cell_xy triangle_cells[HOLES];

// Board grids.
extern char board[BOARD_W][BOARD_H];     // the play grid, also the solver's search grid
extern char board2[BOARD_W][BOARD_H];    // the solver's start snapshot
extern char undobuff[BOARD_W][BOARD_H];  // the one-level undo snapshot

// Peg colour and highlight grids; colours travel with the pegs.
extern int16_t color[BOARD_W][BOARD_H];
extern int16_t colorstore[BOARD_W][BOARD_H];
extern int16_t active[BOARD_W][BOARD_H];  // 1 = drawn red
extern int16_t active2[BOARD_W][BOARD_H];

// The player's entry as characters: column, row, direction ('8' = none),
// and the landing hole of a clicked direction.
extern char fx, fy, d;
extern char gx, gy;

// The player's validated move.
extern move_struct move;

// Solver stack and solution store.
extern move_struct movetbl[STACK_SIZE];
extern int16_t current_move;                           // level being searched; -1 ends a search
extern move_struct movetble2[STACK_SIZE][STORE_SETS];  // [move][set]
extern int16_t current_set;
extern int16_t tally;

// Game state flags.
extern int16_t Solve;                // 1 while the solver still finds a solution
extern int16_t solve_active;         // 1 from the Solve command until the next reset
extern int mice;                     // move entry: a cell click at the X prompt filled both coordinates
extern int mouseact;                 // starting hole: a click ended the X wait
extern uint8_t stats_only;           // a dead end counts as a solution only while non-zero
extern int16_t xhint, yhint, dhint;  // the last hint, in the terms of the board searched

// Screen geometry, read once at start-up.
extern int maxx, maxy, midx, midy;

// Reads a one-character string as a decimal number: a digit gives its value,
// anything else (NUL included) gives 0.
int digit_value(char c);
