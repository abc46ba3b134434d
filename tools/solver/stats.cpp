// Gathers and prints the --stats summary from the game's own solver.
#include "tools/solver/stats.h"

#include <algorithm>

#include "solver/full_solve.h"
#include "solver/queries.h"
#include "state/game_state.h"
#include "tools/solver/analysis.h"
#include "tools/solver/exhaustive.h"
#include "tools/solver/reachable.h"

const char* search_name(int search) {
    switch (search) {
        case SEARCH_ROW_ORDER: return "row order";
        case SEARCH_COLUMN_ORDER: return "column order";
        case SEARCH_ROTATED: return "rotated board";
        default: return "none";
    }
}

// Runs the solver on its global game state, which is overwritten for each position and not put
// back, so a caller must not count on its own position surviving. Each position counted ends up as
// either solvable or unsolvable, so those two add up to positions.
play_stats compute_stats() {
    play_stats s;
    for (int i = 0; i < HOLES; ++i) {
        s.starts[i].empty_x = triangle_cells[i].x;
        s.starts[i].empty_y = triangle_cells[i].y;
        s.starts[i].search = SEARCH_NONE;
    }
    // A start board's row comes from the full solve run on it here, from the
    // same fresh state the tool's own answer for it would start from.
    auto start_row = [&s](position_mask m) -> start_board_row* {
        for (int i = 0; i < HOLES; ++i)
            if (start_board(i) == m) return &s.starts[i];
        return nullptr;
    };
    for (position_mask m : reachable_positions()) {
        // With a single peg left there is nothing more to solve, so such end positions are not
        // counted.
        if (peg_count(m) < 2) continue;
        ++s.positions;
        load_position(m);
        current_move = 0;
        if (!solve2()) {
            ++s.unsolvable;
            // Counted on top of unsolvable, not instead of it: missed is a part of that number.
            if (exhaustive_solvable(m)) ++s.missed;
            continue;
        }
        ++s.solvable;
        // Loading and zeroing again gives the full solve a fresh start, whatever solve2 left in
        // these globals.
        load_position(m);
        current_move = 0;
        current_set = 0;
        int16_t search = full_solve_after_solve2();
        int reached = solutions_reached;
        // At most one of the three maxima can change per position, since search holds a single
        // value.
        if (search == SEARCH_ROW_ORDER) s.most_row = std::max(s.most_row, reached);
        if (search == SEARCH_COLUMN_ORDER) s.most_column = std::max(s.most_column, reached);
        if (search == SEARCH_ROTATED) s.most_rotated = std::max(s.most_rotated, reached);
        // The peg count rules out most positions before the lookup. A start board that solve2
        // rejects never gets here, so its row keeps its zeros and SEARCH_NONE.
        if (start_board_row* row = peg_count(m) == HOLES - 1 ? start_row(m) : nullptr) {
            row->sets = current_set;
            row->search = search;
            row->reached = reached;
            row->tally = tally;
        }
    }
    return s;
}

void print_stats(const play_stats& s, std::FILE* out) {
    std::fprintf(out, "Positions in play with two or more pegs: %d\n", s.positions);
    std::fprintf(out, "  reported solvable:   %d\n", s.solvable);
    std::fprintf(out, "  reported unsolvable: %d\n", s.unsolvable);
    std::fprintf(out, "    of which a solution exists that the narrow searches miss: %d\n", s.missed);
    std::fprintf(out, "Most solutions one full-solve search reached (where it stored them):\n");
    std::fprintf(out, "  row order %d, column order %d, rotated board %d\n", s.most_row, s.most_column,
                 s.most_rotated);
    std::fprintf(out, "\nStart boards (one empty hole), full solve:\n");
    std::fprintf(out, "  empty hole  sets  search         tally  solutions reached\n");
    for (const start_board_row& r : s.starts) {
        // The search column is 13 wide to fit "rotated board", the longest name. Reaching exactly
        // STORE_SETS solutions is not marked; one more is.
        std::fprintf(out, "  (%d, %d)      %4d  %-13s  %5d  %d%s\n", r.empty_x, r.empty_y, r.sets,
                     search_name(r.search), r.tally, r.reached,
                     r.reached > STORE_SETS ? " (store full)" : "");
    }
}
