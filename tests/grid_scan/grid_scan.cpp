// The grid scan: find_move, the two scan orders over the grid, apply and take-back, the loop.
#include "tests/grid_scan/grid_scan.h"

#include "board/board.h"
#include "solver/jump_tables.h"

int8_t find_move(int8_t x0, int8_t y0, int8_t dir) {
    if (board[x0][y0] != CELL_PEG) return 0;
    for (int dd = dir; dd <= 5; ++dd) {
        int tx = x0 + land_dx[dd];
        int ty = y0 + land_dy[dd];
        // Only the landing cell needs the range test: the jumped cell lies
        // halfway between two grid cells and is then inside the grid too.
        if (tx < 0 || tx > 8 || ty < 0 || ty > 4) continue;
        int jx = x0 + over_dx[dd];
        int jy = y0 + over_dy[dd];
        if (board[jx][jy] != CELL_PEG) continue;
        if (board[tx][ty] != CELL_EMPTY) continue;
        movetbl[current_move] = move_struct{x0,
                                            y0,
                                            static_cast<int8_t>(tx),
                                            static_cast<int8_t>(ty),
                                            static_cast<int8_t>(jx),
                                            static_cast<int8_t>(jy),
                                            static_cast<int8_t>(dd + 1)};
        return 1;
    }
    return 0;
}

// Both scans keep the resume direction s for every cell they visit, not only
// for the cell where the level stopped: that is what keeps each level to at
// most six jumps in increasing direction order.
int8_t nextmove_grid() {
    const move_struct& e = movetbl[current_move];
    int8_t x = e.fromx, y = e.fromy, s = e.dir;
    for (; y < BOARD_H; ++y, x = 0)
        for (; x < BOARD_W; ++x)
            if (find_move(x, y, s)) return 1;
    return 0;
}

int8_t nextmovepatch1_grid() {
    const move_struct& e = movetbl[current_move];
    int8_t x = e.fromx, y = e.fromy, s = e.dir;
    for (; x < BOARD_W; ++x, y = 0)
        for (; y < BOARD_H; ++y)
            if (find_move(x, y, s)) return 1;
    return 0;
}

void movepeg() {
    const move_struct& e = movetbl[current_move];
    board[e.fromx][e.fromy] = CELL_EMPTY;
    board[e.jx][e.jy] = CELL_EMPTY;
    board[e.tox][e.toy] = CELL_PEG;
    ++current_move;
}

void moveback() {
    if (current_move <= 0) {
        // Backing up from level 0: nothing to take back, the search ends.
        movetbl[0].fromx = 0;
        movetbl[0].fromy = 0;
        movetbl[0].dir = 0;
        current_move = -1;
        return;
    }
    --current_move;
    const move_struct& e = movetbl[current_move];
    board[e.fromx][e.fromy] = CELL_PEG;
    board[e.jx][e.jy] = CELL_PEG;
    board[e.tox][e.toy] = CELL_EMPTY;
    // The level above starts afresh the next time it is reached.
    move_struct& above = movetbl[current_move + 1];
    above.fromx = 0;
    above.fromy = 0;
    above.dir = 0;
}

int16_t search_on_grid(const search_options& o) {
    int8_t (*next)() = o.next == nextmove         ? nextmove_grid
                       : o.next == nextmovepatch1 ? nextmovepatch1_grid
                                                  : o.next;
    int16_t yes = 1;
    current_move = 0;
    do {
        if (next()) {
            if (o.on_jump_found) o.on_jump_found();
            // The queries stop going deeper after the first solution; their
            // scans still run on, which winds the search back to level 0.
            if (o.apply_all || yes == 1) {
                movepeg();
                if (o.count_tally && yes == 1) ++tally;
            }
            continue;
        }
        if (totalpegs() == 1 && stats_only != 0) {
            yes = 0;
            if (o.on_solution) o.on_solution();
        }
        // A take-back of a real jump counts against tally; backing up from
        // level 0 takes nothing back, so an empty search leaves tally at 0.
        if (o.count_tally && yes == 1 && current_move > 0) --tally;
        moveback();
        while (current_move >= 0 && movetbl[current_move].dir > 5) {
            if (o.count_tally && yes == 1 && current_move > 0) --tally;
            moveback();
        }
    } while (current_move >= 0);
    return yes;
}

void use_scan(scan_method method) {
    run_search = method == scan_method::grid ? search_on_grid : search_with_tables;
}
