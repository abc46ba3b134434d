// The full solve: stores up to fifty complete solutions of the position for the replay.
//
// Unlike the queries, these searches apply every jump they find and store
// every solution they reach. Once the store is full, a search runs on to its
// end without storing more: the first fifty sets stay as they are, and the
// search ends as every search does, with the board and the resume points
// clean for the next one.
#include "solver/full_solve.h"

#include "board/board.h"
#include "solver/search.h"
#include "solver/snapshot.h"

int16_t solutions_reached = 0;
int16_t solutions_search = 0;

namespace {

void store_solution() {
    if (solutions_reached < INT16_MAX) ++solutions_reached;
    store();
}

int16_t store_all(int8_t (*next)()) {
    solutions_reached = 0;
    return run_search(
        search_options{.next = next, .apply_all = true, .count_tally = true, .on_solution = store_solution});
}

}  // namespace

void store() {
    // A full store keeps its first fifty sets; no set index 50 or above is written.
    if (current_set < 0 || current_set >= STORE_SETS) return;
    for (int z = 0; z < STACK_SIZE; ++z) movetble2[z][current_set] = movetbl[z];
    ++current_set;
}

void restore() {
    if (current_set < 0 || current_set >= STORE_SETS) return;
    for (int z = 0; z < STACK_SIZE; ++z) movetbl[z] = movetble2[z][current_set];
}

int16_t solvepatch1() {
    stats_only = 1;
    current_move = 0;
    tally = 0;
    setupboard();
    return store_all(nextmovepatch1);
}

int16_t solvepatch1_b() {
    stats_only = 1;
    current_move = 0;
    tally = 0;
    setupboard();
    makeboardbackward();
    int16_t yes = store_all(nextmovepatch1);
    if (yes == 0) gotoeachmove();
    return yes;
}

void collect_solutions() {
    stats_only = 1;
    color_store();
    tally = 0;
    init_movetbl();
    initboard2();
    current_move = 0;
    solutions_search = SEARCH_ROW_ORDER;
    int16_t yes = store_all(nextmove);
    color_restore();
    if (yes == 1) {
        solutions_search = SEARCH_COLUMN_ORDER;
        setupboard();
        current_move = 0;
        yes = solvepatch1();
        setupboard();
        color_restore();
    }
    color_restore();
    if (yes == 1) {
        solutions_search = SEARCH_ROTATED;
        setupboard();
        current_move = 0;
        yes = solvepatch1_b();
        setupboard();
        color_restore();
    }
    if (yes == 1) solutions_search = SEARCH_NONE;
}
