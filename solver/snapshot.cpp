// The solver's start snapshot, the board turned half a turn, and turning results back.
#include "solver/snapshot.h"

#include "include/game_state.h"

void initboard2() {
    for (int x = 0; x < BOARD_W; ++x)
        for (int y = 0; y < BOARD_H; ++y) board2[x][y] = CELL_NONE;
    for (const cell_xy& c : triangle_cells) board2[c.x][c.y] = board[c.x][c.y];
}

void setupboard() {
    for (int x = 0; x < BOARD_W; ++x)
        for (int y = 0; y < BOARD_H; ++y) board[x][y] = CELL_NONE;
    for (const cell_xy& c : triangle_cells) board[c.x][c.y] = board2[c.x][c.y];
}

// Always reads board2, so a second call gives the same rotated board.
void makeboardbackward() {
    for (int x = 0; x < BOARD_W; ++x)
        for (int y = 0; y < BOARD_H; ++y) board[x][y] = CELL_NONE;
    for (const cell_xy& c : triangle_cells) board[8 - c.x][4 - c.y] = board2[c.x][c.y];
}

// Only digits that can name a column, a row or a direction are turned; any
// other character (such as '8' for "no direction") is left alone.
void fixvar() {
    if (fx >= '0' && fx <= '8') fx = static_cast<char>('8' - (fx - '0'));
    if (fy >= '0' && fy <= '4') fy = static_cast<char>('4' - (fy - '0'));
    if (d >= '0' && d <= '5') d = static_cast<char>('0' + (d - '0' + 3) % 6);
}

void fixregular() {
    move_struct& m = movetble2[current_move][current_set];
    m.fromx = static_cast<int8_t>(8 - m.fromx);
    m.fromy = static_cast<int8_t>(4 - m.fromy);
    m.jx = static_cast<int8_t>(8 - m.jx);
    m.jy = static_cast<int8_t>(4 - m.jy);
    m.tox = static_cast<int8_t>(8 - m.tox);
    m.toy = static_cast<int8_t>(4 - m.toy);
}

void gotoeachmove() {
    int16_t temp = tally;
    int16_t temp2 = current_set;
    for (current_set = 0; current_set < temp2; ++current_set)
        for (current_move = 0; current_move < tally; ++current_move) fixregular();
    tally = temp;
    current_set = temp2;
}
