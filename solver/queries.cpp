// The questions asked during play: solvable?, no jump left?, and the hint.
//
// Each query runs up to three searches, each only when the earlier ones found
// nothing: row order on the position, column order on the position, column
// order on the rotated board. The first search clears the stack; the later
// ones start from the cleared resume points the previous search left.
#include "solver/queries.h"

#include "board/board.h"
#include "solver/search.h"
#include "solver/snapshot.h"

bool hint_from_rotated = false;

namespace {

int16_t jump_seen;  // solve3's `test`: 1 once any scan found a jump

void note_jump() { jump_seen = 1; }

int16_t first_solution(int8_t (*next)(), void (*on_solution)()) {
    return run_search(search_options{.next = next, .on_solution = on_solution});
}

// solve2 and solve4: the row-order search on the position, then, each only
// while nothing has been found, the column-order search and the column-order
// search on the rotated board; the position and current_move are put back
// after every one. Returns 1 when a search found a solution.
int16_t three_searches(void (*on_solution)(), int16_t (*second)(), int16_t (*third)(), bool& found_by_third) {
    int16_t current2 = current_move;
    found_by_third = false;
    stats_only = 1;
    init_movetbl();
    initboard2();
    current_move = 0;
    int16_t yes = first_solution(nextmove, on_solution);
    setupboard();
    current_move = current2;
    if (yes == 1) {
        current_move = 0;
        yes = second();
        current_move = current2;
        setupboard();
    }
    setupboard();
    current_move = current2;
    if (yes == 1) {
        current_move = 0;
        yes = third();
        current_move = current2;
        setupboard();
        found_by_third = yes == 0;
    }
    return yes == 0 ? 1 : 0;
}

}  // namespace

int16_t solvepatch2() {
    stats_only = 1;
    current_move = 0;
    setupboard();
    return first_solution(nextmovepatch1, nullptr);
}

int16_t solvepatch2_b() {
    stats_only = 1;
    current_move = 0;
    makeboardbackward();
    return first_solution(nextmovepatch1, nullptr);
}

int16_t solve2() {
    bool found_by_third;
    return three_searches(nullptr, solvepatch2, solvepatch2_b, found_by_third);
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

int16_t solvepatch4() {
    stats_only = 1;
    current_move = 0;
    setupboard();
    return first_solution(nextmovepatch1, hintstore);
}

int16_t solvepatch4_b() {
    stats_only = 1;
    current_move = 0;
    makeboardbackward();
    return first_solution(nextmovepatch1, hintstore);
}

int16_t solve4() {
    // A hint from the third search is in rotated-board terms; hint() turns it back.
    return three_searches(hintstore, solvepatch4, solvepatch4_b, hint_from_rotated);
}

void hint() {
    if (solve4() == 0) return;
    fx = static_cast<char>('0' + xhint);
    fy = static_cast<char>('0' + yhint);
    d = static_cast<char>('0' + dhint - 1);
    if (hint_from_rotated) fixvar();
}
