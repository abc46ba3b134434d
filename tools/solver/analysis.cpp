// Asks the game's own solver about a position and gathers the answers.
#include "tools/solver/analysis.h"

#include "solver/full_solve.h"
#include "solver/queries.h"
#include "state/game_state.h"
#include "tools/solver/exhaustive.h"

namespace {

void fresh_position(position_mask mask) {
    load_position(mask);
    current_move = 0;
    current_set = 0;
    tally = 0;
}

}  // namespace

position_report analyse_position(position_mask mask) {
    position_report r;
    r.position = mask;
    r.pegs = peg_count(mask);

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

    fresh_position(mask);
    r.no_jump = solve3();

    // The full solve walks the same three pruned searches as solve2, only
    // going on past the first solution; where solve2 found none, its walks
    // find none either and end as they began (no set, tally 0, no search
    // that stored anything), so it is not run for nothing.
    if (r.solvable) {
        fresh_position(mask);
        collect_solutions();
        r.sets = current_set;
        r.tally = tally;
        r.search = solutions_search;
        r.reached = solutions_reached;
    } else {
        r.sets = 0;
        r.tally = 0;
        r.search = SEARCH_NONE;
        r.reached = 0;
    }
    for (int s = 0; s < current_set; ++s) {
        std::vector<jump_cells> set;
        for (int z = 0; z < tally; ++z) {
            const move_struct& m = movetble2[z][s];
            set.push_back({m.fromx, m.fromy, m.jx, m.jy, m.tox, m.toy});
        }
        r.solutions.push_back(set);
    }

    r.exhaustive = exhaustive_solvable(mask) ? 1 : 0;
    return r;
}
