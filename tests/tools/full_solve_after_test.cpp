// Tests of the solver tool's full solve that starts where solve2 found its solution.
#include <gtest/gtest.h>

#include <vector>

#include "solver/full_solve.h"
#include "solver/queries.h"
#include "solver/search.h"
#include "state/game_state.h"
#include "tools/solver/analysis.h"
#include "tools/solver/position.h"
#include "tools/solver/reachable.h"
#include "tools/solver/rule_jumps.h"

namespace {

// What a full solve left: the search that stored, the sets' jumps (the
// cells of the first `tally` entries of each), tally and the solutions reached.
struct stored {
    int16_t search = 0, sets = 0, tally = 0, reached = 0;
    std::vector<int> cells;
    bool operator==(const stored&) const = default;
};

// The Solve command's store, the tool's way or the game's, from the same
// fresh state right after solve2 on the position.
stored full_solve(position_mask m, bool tools_way) {
    load_position(m);
    current_move = 0;
    solve2();
    load_position(m);
    current_set = 0;
    tally = 0;
    stored r;
    if (tools_way) {
        r.search = full_solve_after_solve2();
    } else {
        collect_solutions();
        r.search = solutions_search;
    }
    r.sets = current_set;
    r.tally = tally;
    r.reached = solutions_reached;
    for (int s = 0; s < current_set; ++s)
        for (int z = 0; z < tally; ++z) {
            const move_struct& e = movetble2[z][s];
            r.cells.insert(r.cells.end(), {e.fromx, e.fromy, e.jx, e.jy, e.tox, e.toy});
        }
    return r;
}

// Over every position in play that solve2 finds solvable: the same search,
// sets, tally and count of solutions reached, and the position back on the
// board. Among them are positions of each search.
TEST(FullSolveAfterSolve2, StoresWhatTheGamesFullSolveStores) {
    int compared = 0, by_search[4] = {};
    for (position_mask m : reachable_positions()) {
        load_position(m);
        current_move = 0;
        if (!solve2()) continue;
        stored game = full_solve(m, false);
        stored tool = full_solve(m, true);
        ASSERT_TRUE(tool == game) << position_text(m);
        ASSERT_EQ(board_position(), m);
        ++compared;
        ++by_search[game.search];
    }
    EXPECT_EQ(compared, 4728 + 15);  // the solvable ones with two or more pegs, and the fifteen single pegs
    EXPECT_GT(by_search[SEARCH_COLUMN_ORDER], 0);
    EXPECT_GT(by_search[SEARCH_ROTATED], 0);
}

// solve3's answer is whether a jump is left; has_jump answers it by bits.
TEST(HasJump, AnswersWhatSolve3Answers) {
    for (position_mask m = 1; m <= FULL_BOARD; ++m) {
        load_position(m);
        current_move = 0;
        ASSERT_EQ(has_jump(m), solve3() == 0) << position_text(m);
    }
}

}  // namespace
