// Asks the game's own solver about a position and gathers the answers.
#include "tools/solver/analysis.h"

#include "solver/full_solve.h"
#include "solver/queries.h"
#include "solver/search.h"
#include "solver/snapshot.h"
#include "state/game_state.h"
#include "tools/solver/exhaustive.h"
#include "tools/solver/rule_jumps.h"

namespace {

void fresh_position(position_mask mask) {
    load_position(mask);
    current_move = 0;
    current_set = 0;
    tally = 0;
}

}  // namespace

int16_t full_solve_after_solve2() {
    int16_t search = solve2_search;
    if (search == SEARCH_ROW_ORDER) {
        collect_solutions();
        return solutions_search;
    }
    // Where collect_solutions would start this search: the snapshot taken,
    // the resume points clear. What the searches left out would have left
    // besides (the stack's other fields, above each stored solution's
    // jumps) and the colour grids, which the tool has no use for, are
    // never read or reported.
    stats_only = 1;
    tally = 0;
    init_movetbl();
    initboard2();
    current_move = 0;
    solutions_reached = 0;
    int16_t yes = 1;
    if (search == SEARCH_COLUMN_ORDER) yes = solvepatch1();
    if (search == SEARCH_ROTATED) yes = solvepatch1_b();
    setupboard();
    return yes == 0 ? search : int16_t{SEARCH_NONE};
}

position_report analyse_position(position_mask mask) {
    position_report r;
    r.position = mask;
    r.pegs = peg_count(mask);
    r.no_jump = has_jump(mask) ? 0 : 1;

    fresh_position(mask);
    r.solvable = solve2();

    // hint() leaves fx, fy, d alone when it records nothing. With one peg
    // left the "solution" has no first jump, so there is nothing to suggest.
    // Asked right after solve2, on the state it left, hint takes the
    // searches solve2 ran instead of running them again.
    fresh_position(mask);
    fx = fy = d = 0;
    hint();
    if (fx != 0 && r.pegs > 1) {
        r.has_hint = true;
        r.hint[0] = fx;
        r.hint[1] = fy;
        r.hint[2] = d;
    }

    // Where solve2 found nothing the full solve stores nothing either, and
    // ends as it began (no set, tally 0), so it is not run for nothing.
    r.search = SEARCH_NONE;
    if (r.solvable) {
        fresh_position(mask);
        r.search = full_solve_after_solve2();
        r.sets = current_set;
        r.tally = tally;
        r.reached = solutions_reached;
    }
    r.solutions.reserve(static_cast<size_t>(r.sets * r.tally));
    for (int s = 0; s < r.sets; ++s)
        for (int z = 0; z < r.tally; ++z) {
            const move_struct& m = movetble2[z][s];
            r.solutions.push_back({m.fromx, m.fromy, m.jx, m.jy, m.tox, m.toy});
        }

    r.exhaustive = exhaustive_solvable(mask) ? 1 : 0;
    return r;
}
