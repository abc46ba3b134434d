// The questions asked during play: solvable?, no jump left?, and the hint.
//
// Each query runs up to three searches, each only when the earlier ones found
// nothing: row order on the position, column order on the position, column
// order on the rotated board. The first search clears the stack; the later
// ones start from the cleared resume points the previous search left.
#include "solver/queries.h"

#include <cstring>

#include "board/board.h"
#include "solver/search.h"
#include "solver/snapshot.h"

bool hint_from_rotated = false;
int16_t solve2_search = SEARCH_NONE;

namespace {

int16_t jump_seen;  // solve3's `test`: 1 once any scan found a jump

void note_jump() { jump_seen = 1; }

// solve4 runs the very searches solve2 runs, only recording the first jump
// of the solution they find. So solve2 records it too, aside, with the
// state its searches left; a hint asked while that state still stands (the
// Hint command on the position the turn began with) takes it from there
// instead of searching again, and leaves the state exactly as solve4 would.
struct solve2_record {
    bool valid = false;
    int16_t solvable = 0;
    int16_t search = SEARCH_NONE;  // the search that found it
    int16_t x = 0, y = 0, dir = 0;
    int16_t current_move = 0;
    char board[BOARD_W][BOARD_H];
    char board2[BOARD_W][BOARD_H];
    move_struct stack[STACK_SIZE];
};
solve2_record last_solve2;

void note_hint() {
    last_solve2.x = movetbl[0].fromx;
    last_solve2.y = movetbl[0].fromy;
    last_solve2.dir = movetbl[0].dir;
}

bool state_as_solve2_left() {
    const solve2_record& r = last_solve2;
    return r.valid && r.current_move == current_move && std::memcmp(r.board, board, sizeof board) == 0 &&
           std::memcmp(r.board2, board2, sizeof board2) == 0 &&
           std::memcmp(r.stack, movetbl, sizeof movetbl) == 0;
}

int16_t first_solution(int8_t (*next)(), void (*on_solution)()) {
    return run_search(search_options{.next = next, .on_solution = on_solution});
}

// The second and third searches: column order on the position, or on the
// rotated board, from the cleared resume points the one before left.
int16_t column_order(bool rotated, void (*on_solution)()) {
    stats_only = 1;
    current_move = 0;
    if (rotated)
        makeboardbackward();
    else
        setupboard();
    return first_solution(nextmovepatch1, on_solution);
}

// solve2 and solve4: the row-order search on the position, then, each only
// while nothing has been found, the column-order search and the column-order
// search on the rotated board; the position and current_move are put back
// after every one. Returns 1 when a search found a solution; found_by is
// the SEARCH_* that did.
int16_t three_searches(void (*on_solution)(), int16_t (*second)(), int16_t (*third)(), int16_t& found_by) {
    int16_t current2 = current_move;
    stats_only = 1;
    init_movetbl();
    initboard2();
    current_move = 0;
    int16_t yes = first_solution(nextmove, on_solution);
    found_by = SEARCH_ROW_ORDER;
    setupboard();
    current_move = current2;
    if (yes == 1) {
        found_by = SEARCH_COLUMN_ORDER;
        current_move = 0;
        yes = second();
        current_move = current2;
        setupboard();
    }
    setupboard();
    current_move = current2;
    if (yes == 1) {
        found_by = SEARCH_ROTATED;
        current_move = 0;
        yes = third();
        current_move = current2;
        setupboard();
    }
    if (yes == 1) found_by = SEARCH_NONE;
    return yes == 0 ? 1 : 0;
}

}  // namespace

int16_t solvepatch2() { return column_order(false, nullptr); }

int16_t solvepatch2_b() { return column_order(true, nullptr); }

int16_t solve2() {
    solve2_record& r = last_solve2;
    r.valid = false;
    // solvepatch2 and solvepatch2_b, noting the hint their solution gives.
    int16_t solvable = three_searches(
        note_hint, [] { return column_order(false, note_hint); },
        [] { return column_order(true, note_hint); }, solve2_search);
    r.solvable = solvable;
    r.search = solve2_search;
    r.current_move = current_move;
    std::memcpy(r.board, board, sizeof board);
    std::memcpy(r.board2, board2, sizeof board2);
    std::memcpy(r.stack, movetbl, sizeof movetbl);
    r.valid = true;
    return solvable;
}

int16_t solve3() {
    int16_t current2 = current_move;
    jump_seen = 0;
    stats_only = 1;
    init_movetbl();
    initboard2();
    current_move = 0;
    run_search(search_options{.next = nextmove, .on_jump_found = note_jump});
    setupboard();
    current_move = current2;
    return jump_seen == 0 ? 1 : 0;
}

void hintstore() {
    xhint = movetbl[0].fromx;
    yhint = movetbl[0].fromy;
    dhint = movetbl[0].dir;
}

int16_t solvepatch4() { return column_order(false, hintstore); }

int16_t solvepatch4_b() { return column_order(true, hintstore); }

int16_t solve4() {
    // A hint from the third search is in rotated-board terms; hint() turns it back.
    int16_t found_by;
    int16_t found = three_searches(hintstore, solvepatch4, solvepatch4_b, found_by);
    hint_from_rotated = found_by == SEARCH_ROTATED;
    return found;
}

void hint() {
    int16_t found;
    if (state_as_solve2_left()) {
        // What solve4 would find and leave, from the searches solve2 ran.
        const solve2_record& r = last_solve2;
        stats_only = 1;
        hint_from_rotated = r.search == SEARCH_ROTATED;
        found = r.solvable;
        if (found) {
            xhint = r.x;
            yhint = r.y;
            dhint = r.dir;
        }
    } else {
        found = solve4();
    }
    if (found == 0) return;
    fx = static_cast<char>('0' + xhint);
    fy = static_cast<char>('0' + yhint);
    d = static_cast<char>('0' + dhint - 1);
    if (hint_from_rotated) fixvar();
}
