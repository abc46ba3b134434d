// The depth-first move search: the move stack, the two scan orders, apply and take-back, the loop.
#include "solver/search.h"

#include <cassert>

#include "board/board.h"
#include "solver/jump_tables.h"

scan_method search_scan = scan_method::tables;

void init_movetbl() {
    for (move_struct& e : movetbl) e = move_struct{0, 0, 0, 0, 0, 0, 0};
}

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

namespace {

// One scan step from the tables: the lowest-numbered jump that is legal in the
// pattern and lies at or after the resume point is the one the grid scan would
// reach first. A grid in neither layout is scanned cell by cell.
int8_t next_from_tables(scan_order order) {
    board_view v = read_board_view();
    if (v.layout == LAYOUT_OTHER) return order == SCAN_ROWS ? nextmove_grid() : nextmovepatch1_grid();
    const jump_table& t = jumps_for(v.layout, order);
    move_struct& e = movetbl[current_move];
    uint64_t found = legal_jumps(t, v.pegs) & resume_jumps(t, e.fromx, e.fromy, e.dir);
    if (!found) return 0;
    e = t.jump[__builtin_ctzll(found)].entry;
    return 1;
}

}  // namespace

int8_t nextmove() { return search_scan == scan_method::grid ? nextmove_grid() : next_from_tables(SCAN_ROWS); }

int8_t nextmovepatch1() {
    return search_scan == scan_method::grid ? nextmovepatch1_grid() : next_from_tables(SCAN_COLUMNS);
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

namespace {

// The search loop as written, from whatever level it is at: each step through
// options.next, the dead-end test by counting the grid's pegs.
int16_t search_on_grid(const search_options& o, int16_t yes) {
    do {
        if (o.next()) {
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

// The same loop, step for step, with the board's pattern carried along. Every
// jump is written into movetbl as find_move writes it, and the grid holds the
// position the loop above would have there at every point where anything can
// read it (a callback, or the caller once the search is over). Each level
// keeps the jumps its scan can still find (legal in its pattern, at or after
// its resume point), so that a scan step is a count of trailing zeros and an
// AND, and the dead-end test a bit test.
//
// Two shortcuts leave every result and every state as the loop above does:
// - A jump after which the next level has no jump and is no solution: the
//   loop above applies it, scans the next level in vain, takes it back and
//   clears that level's resume point, with tally counted up and down again.
//   Here the next level's jumps are worked out first, and only its resume
//   point is cleared.
// - A level whose jump just taken back was in direction 5 is left at once, as
//   the loop above does; so is one whose scan has nothing left in the pattern,
//   where the loop above would scan in vain and then test for one peg, which
//   cannot be, since the level's pattern had a jump.
//
// The callbacks only look: they leave the grid, movetbl and current_move as
// they found them (checked in debug builds).
template <bool apply_all, bool count_tally>
int16_t search_with_tables(const search_options& o, board_view v, scan_order order) {
    const jump_table& t = jumps_for(v.layout, order);
    void (*const on_solution)() = o.on_solution;
    void (*const on_jump_found)() = o.on_jump_found;
    char* const cells = reinterpret_cast<char*>(board);
    auto one_peg = [](uint16_t p) { return p != 0 && (p & (p - 1)) == 0; };  // totalpegs() == 1
    // What a level's scan may find from its resume point; nearly always a
    // fresh one, which may find anything.
    auto resume = [&t](const move_struct& e) {
        return (e.fromx | e.fromy | e.dir) == 0 ? t.resume[0][0][0]
                                                : resume_jumps(t, e.fromx, e.fromy, e.dir);
    };
    uint16_t pegs = v.pegs;
    // The level is kept here and written to current_move at every change;
    // `here` is its movetbl entry.
    int level = 0;
    move_struct* here = movetbl;
    uint64_t left = legal_jumps(t, pegs) & resume(*here);
    // Of each level below: the jump applied there and what its scan has left.
    struct frame {
        uint64_t left;
        const jump_info* jump;
    } below[STACK_SIZE];
    bool found_one = false;  // yes == 0

    // A position without a jump is a dead end at level 0.
    if (!left && one_peg(pegs) && stats_only != 0) {
        found_one = true;
        if (on_solution) on_solution();
    }
    for (;;) {
        while (left) {
            const jump_info& j = t.jump[__builtin_ctzll(left)];
            // What follows it in the scan: from its cell on, from the next direction.
            left &= j.ahead;
            *here = j.entry;
            if (on_jump_found) {
                on_jump_found();
                assert(read_board_view().pegs == pegs && current_move == level);
            }
            if (!apply_all && found_one) continue;
            uint16_t after = pegs ^ j.flip;
            // Fifteen holes allow at most fourteen jumps: here[1] stays in movetbl.
            move_struct& next = here[1];
            uint64_t next_left = legal_jumps(t, after) & resume(next);
            if (next_left) {
                // Down a level.
                cells[j.from] = CELL_EMPTY;
                cells[j.over] = CELL_EMPTY;
                cells[j.to] = CELL_PEG;
                pegs = after;
                below[level] = frame{left, &j};
                current_move = static_cast<int16_t>(++level);
                ++here;
                left = next_left;
                if (count_tally && !found_one) ++tally;
                continue;
            }
            if (one_peg(after) && stats_only != 0) {
                // A solution: the jump is applied, the solution action runs
                // there, and the jump is taken back.
                cells[j.from] = CELL_EMPTY;
                cells[j.over] = CELL_EMPTY;
                cells[j.to] = CELL_PEG;
                current_move = static_cast<int16_t>(level + 1);
                if (count_tally && !found_one) ++tally;
                found_one = true;
                if (on_solution) {
                    on_solution();
                    assert(read_board_view().pegs == after && current_move == level + 1);
                }
                current_move = static_cast<int16_t>(level);
                cells[j.from] = CELL_PEG;
                cells[j.over] = CELL_PEG;
                cells[j.to] = CELL_EMPTY;
            }
            next.fromx = 0;
            next.fromy = 0;
            next.dir = 0;
        }
        // Back up as moveback does, as far as a level with something left.
        do {
            here->fromx = 0;
            here->fromy = 0;
            here->dir = 0;
            if (level == 0) {
                current_move = -1;
                return found_one ? 0 : 1;
            }
            if (count_tally && !found_one) --tally;
            current_move = static_cast<int16_t>(--level);
            --here;
            const frame& f = below[level];
            cells[f.jump->from] = CELL_PEG;
            cells[f.jump->over] = CELL_PEG;
            cells[f.jump->to] = CELL_EMPTY;
            pegs ^= f.jump->flip;
            left = f.left;
        } while (!left);
    }
}

}  // namespace

int16_t run_search(const search_options& o) {
    current_move = 0;
    if (search_scan == scan_method::tables && (o.next == nextmove || o.next == nextmovepatch1)) {
        board_view v = read_board_view();
        if (v.layout != LAYOUT_OTHER) {
            scan_order order = o.next == nextmove ? SCAN_ROWS : SCAN_COLUMNS;
            if (o.apply_all)
                return o.count_tally ? search_with_tables<true, true>(o, v, order)
                                     : search_with_tables<true, false>(o, v, order);
            return o.count_tally ? search_with_tables<false, true>(o, v, order)
                                 : search_with_tables<false, false>(o, v, order);
        }
    }
    return search_on_grid(o, 1);
}
