// Board model and move rules: setting up the grid, the player's jump, undo and the colour grids.
#include "board/board.h"

namespace {

// Home colour of each triangle cell, in the fifteen-cell order.
// clang-format off
constexpr int16_t home_colors[HOLES] = {
    YELLOW,
    WHITE, GREEN,
    CYAN, MAGENTA, BROWN,
    LIGHTGRAY, DARKGRAY, LIGHTBLUE, LIGHTGREEN,
    LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, GREEN, BROWN,
};
// clang-format on

void clear_grid(char grid[BOARD_W][BOARD_H]) {
    for (int x = 0; x < BOARD_W; ++x)
        for (int y = 0; y < BOARD_H; ++y) grid[x][y] = CELL_NONE;
}

void fill_grid(int16_t grid[BOARD_W][BOARD_H], int16_t value) {
    for (int x = 0; x < BOARD_W; ++x)
        for (int y = 0; y < BOARD_H; ++y) grid[x][y] = value;
}

void copy_grid(int16_t to[BOARD_W][BOARD_H], const int16_t from[BOARD_W][BOARD_H]) {
    for (int x = 0; x < BOARD_W; ++x)
        for (int y = 0; y < BOARD_H; ++y) to[x][y] = from[x][y];
}

}  // namespace

bool is_hole(int x, int y) {
    if (x < 0 || x >= BOARD_W || y < 0 || y >= BOARD_H) return false;
    int off = x - 4 < 0 ? 4 - x : x - 4;
    return off <= y && (x + y) % 2 == 0;
}

void preboard() {
    clear_grid(board);
    for (const cell_xy& c : triangle_cells) board[c.x][c.y] = CELL_PEG;
}

void newboard() { preboard(); }

int16_t test_move(char x2, char y2, char dir2) {
    int x0 = digit_value(x2);
    int y0 = digit_value(y2);
    int dir = digit_value(dir2);
    // Start and direction are checked before any cell that depends on them is read.
    if (x0 > 8 || y0 > 4) return 0;
    if (board[x0][y0] != CELL_PEG) return 0;
    if (dir > 5) return 0;

    int x = x0, y = y0, jx = x0, jy = y0;
    // clang-format off
    switch (dir) {
        case 0: x = x0 + 2; y = y0 - 2; jx = x0 + 1; jy = y0 - 1; break;
        case 1: x = x0 + 4; y = y0;     jx = x0 + 2; jy = y0;     break;
        case 2: x = x0 + 2; y = y0 + 2; jx = x0 + 1; jy = y0 + 1; break;
        case 3: x = x0 - 2; y = y0 + 2; jx = x0 - 1; jy = y0 + 1; break;
        case 4: x = x0 - 4; y = y0;     jx = x0 - 2; jy = y0;     break;
        default: x = x0 - 2; y = y0 - 2; jx = x0 - 1; jy = y0 - 1; break;
    }
    // clang-format on
    if (x < 0 || x >= BOARD_W || y < 0 || y >= BOARD_H) return 0;
    if (board[jx][jy] != CELL_PEG) return 0;
    // A cell outside the triangle holds ' ' and fails here too.
    if (board[x][y] != CELL_EMPTY) return 0;

    move.fromx = static_cast<int8_t>(x0);
    move.fromy = static_cast<int8_t>(y0);
    move.tox = static_cast<int8_t>(x);
    move.toy = static_cast<int8_t>(y);
    move.jx = static_cast<int8_t>(jx);
    move.jy = static_cast<int8_t>(jy);
    move.dir = static_cast<int8_t>(dir);
    return 1;
}

void movepeg2() {
    board[move.fromx][move.fromy] = CELL_EMPTY;
    board[move.jx][move.jy] = CELL_EMPTY;
    board[move.tox][move.toy] = CELL_PEG;
    activeclr();
    active[move.tox][move.toy] = 1;
    // The peg keeps its colour; the entries it left behind are simply not drawn.
    color[move.tox][move.toy] = color[move.fromx][move.fromy];
}

int16_t totalpegs() {
    int16_t n = 0;
    for (int x = 0; x < BOARD_W; ++x)
        for (int y = 0; y < BOARD_H; ++y)
            if (board[x][y] == CELL_PEG) ++n;
    return n;
}

void undo_store() {
    for (const cell_xy& c : triangle_cells) undobuff[c.x][c.y] = board[c.x][c.y];
}

void undomove() {
    clear_grid(board);
    for (const cell_xy& c : triangle_cells) board[c.x][c.y] = undobuff[c.x][c.y];
}

void reset() {
    fx = 0;
    fy = 0;
    d = 0;
    xhint = 0;
    yhint = 0;
    dhint = 0;
    solve_active = 0;
    current_move = 0;
    current_set = 0;
    stats_only = 1;
    tally = 0;
    activeclr();
}

void prepare_color() {
    fill_grid(color, NO_COLOR);
    for (int i = 0; i < HOLES; ++i) color[triangle_cells[i].x][triangle_cells[i].y] = home_colors[i];
}

void color_store() { copy_grid(colorstore, color); }
void color_restore() { copy_grid(color, colorstore); }
void activeclr() { fill_grid(active, 0); }
void red_store() { copy_grid(active2, active); }
void red_restore() { copy_grid(active, active2); }
