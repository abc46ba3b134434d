// Definitions of the global game state.
#include "game_state.h"

// clang-format off
const cell_xy triangle_cells[HOLES] = {
    {4, 0},
    {3, 1}, {5, 1},
    {2, 2}, {4, 2}, {6, 2},
    {1, 3}, {3, 3}, {5, 3}, {7, 3},
    {0, 4}, {2, 4}, {4, 4}, {6, 4}, {8, 4},
};
// clang-format on

char board[BOARD_W][BOARD_H];
char board2[BOARD_W][BOARD_H];
char undobuff[BOARD_W][BOARD_H];

int16_t color[BOARD_W][BOARD_H];
int16_t colorstore[BOARD_W][BOARD_H];
int16_t active[BOARD_W][BOARD_H];
int16_t active2[BOARD_W][BOARD_H];

char fx, fy, d;
char gx, gy;

move_struct move;

// Static storage starts zeroed, so each entry begins with fromx, fromy and dir at 0, which is the
// cleared resume point a scan starts afresh from.
move_struct movetbl[STACK_SIZE];
int16_t current_move;
move_struct movetble2[STACK_SIZE][STORE_SETS];
int16_t current_set;
int16_t tally;

int16_t Solve;
int16_t solve_active;
int mice;
int mouseact;
uint8_t stats_only;
int16_t xhint, yhint, dhint;

int maxx, maxy, midx, midy;

// The range test comes first so that the subtraction only sees digits: '7' gives 7, while ' '
// fails it and gives 0.
int digit_value(char c) { return (c >= '0' && c <= '9') ? c - '0' : 0; }
