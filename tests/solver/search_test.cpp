// Tests of the move search: both scan orders, the narrow resume rule, the loop, and the grid scan
// they are compared with (find_move, the step-by-step loop).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "solver/search.h"
#include "solver/snapshot.h"
#include "tests/grid_scan/grid_scan.h"
#include "tests/solver/positions.h"

namespace {

using namespace testpos;

bool same(const move_struct& a, const move_struct& b) {
    return a.fromx == b.fromx && a.fromy == b.fromy && a.tox == b.tox && a.toy == b.toy && a.jx == b.jx &&
           a.jy == b.jy && a.dir == b.dir;
}

constexpr move_struct SENTINEL{7, 7, 7, 7, 7, 7, 7};

struct find_case {
    const char* position;
    int8_t x, y, dir;
    int8_t found;
    move_struct entry;  // movetbl[current_move] afterwards
};

const find_case find_cases[] = {
    {APEX_EMPTY, 2, 2, 0, 1, {2, 2, 4, 0, 3, 1, 1}},
    {APEX_EMPTY, 2, 2, 1, 0, SENTINEL},               // its only jump is direction 0
    {APEX_EMPTY, 6, 2, 0, 1, {6, 2, 4, 0, 5, 1, 6}},  // tries 0..4 first, finds 5
    {APEX_EMPTY, 6, 2, 6, 0, SENTINEL},               // dir 6: nothing is tried
    {APEX_EMPTY, 4, 0, 0, 0, SENTINEL},               // an empty hole
    {APEX_EMPTY, 4, 1, 0, 0, SENTINEL},               // off the triangle
    {APEX_EMPTY, 0, 0, 0, 0, SENTINEL},
    {"xxxxxxxxxxxxxxo", 6, 4, 1, 0, SENTINEL},  // would land at column 10
    {"xxxxxxxxxxxxoxx", 0, 4, 0, 1, {0, 4, 4, 4, 2, 4, 2}},
};

TEST(FindMove, WritesTheCurrentLevelOnlyOnSuccess) {
    for (const find_case& c : find_cases) {
        put(c.position);
        current_move = 3;
        movetbl[3] = SENTINEL;
        EXPECT_EQ(find_move(c.x, c.y, c.dir), c.found) << c.position << " " << +c.x << "," << +c.y;
        EXPECT_TRUE(same(movetbl[3], c.entry)) << c.position << " " << +c.x << "," << +c.y;
    }
}

// Records every jump the scans find at level 0, in order.
std::vector<move_struct> level0_jumps;
void note_level0() {
    if (current_move == 0) level0_jumps.push_back(movetbl[0]);
}

std::vector<move_struct> level0_tries(const char* position, int8_t (*next)(), bool apply_all) {
    put(position);
    init_movetbl();
    stats_only = 1;
    level0_jumps.clear();
    run_search(search_options{.next = next, .apply_all = apply_all, .on_jump_found = note_level0});
    return level0_jumps;
}

TEST(Scan, ApexEmptyLevel0TriesTwoJumpsInBothOrders) {
    const std::vector<move_struct> expected = {{2, 2, 4, 0, 3, 1, 1}, {6, 2, 4, 0, 5, 1, 6}};
    for (auto next : {nextmove, nextmovepatch1}) {
        for (bool apply_all : {false, true}) {
            std::vector<move_struct> got = level0_tries(APEX_EMPTY, next, apply_all);
            ASSERT_EQ(got.size(), expected.size());
            for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(same(got[i], expected[i])) << i;
        }
    }
}

// The resume direction holds for every later cell: after (7,3) left, level 0
// only tries direction 5 and up, so both jumps of (8,4) are skipped.
TEST(Scan, NarrowResumeOnTheFivePegExample) {
    std::vector<move_struct> got = level0_tries(FIVE_PEGS, nextmove, true);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(same(got[0], move_struct{7, 3, 3, 3, 5, 3, 5}));
    EXPECT_TRUE(same(got[1], move_struct{6, 4, 4, 2, 5, 3, 6}));
}

TEST(Scan, RowOrderAndColumnOrderPickDifferentFirstJumps) {
    // Only (6,4) is empty: (4,2) can jump into it down-right, (2,4) right.
    // Row 2 comes before row 4; column 2 before column 4.
    put("xxxxxxxxxxxxxox");
    init_movetbl();
    current_move = 0;
    ASSERT_EQ(nextmove(), 1);
    EXPECT_TRUE(same(movetbl[0], move_struct{4, 2, 6, 4, 5, 3, 3}));
    init_movetbl();
    ASSERT_EQ(nextmovepatch1(), 1);
    EXPECT_TRUE(same(movetbl[0], move_struct{2, 4, 6, 4, 4, 4, 2}));
}

struct end_case {
    const char* position;
    int solutions;  // dead ends with one peg the full-style search reaches
};

int solutions_seen;
void note_solution() { ++solutions_seen; }
int next_calls;
int8_t counting_nextmove() {
    ++next_calls;
    return nextmove();
}

TEST(SearchLoop, EndsWithBoardBackAndResumePointsCleared) {
    const end_case cases[] = {{APEX_EMPTY, 27}, {FIVE_PEGS, 0}, {FOUR_PEGS, 0}, {NO_JUMP, 0}, {ONE_PEG, 1}};
    for (const end_case& c : cases) {
        for (bool apply_all : {false, true}) {
            put(c.position);
            init_movetbl();
            stats_only = 1;
            solutions_seen = 0;
            int16_t yes = run_search(
                search_options{.next = nextmove, .apply_all = apply_all, .on_solution = note_solution});
            EXPECT_EQ(current_move, -1);
            EXPECT_EQ(holes(), c.position);
            EXPECT_TRUE(only_triangle());
            EXPECT_TRUE(resume_points_clear());
            EXPECT_EQ(solutions_seen, apply_all ? c.solutions : std::min(c.solutions, 1)) << c.position;
            EXPECT_EQ(yes, c.solutions ? 0 : 1);
        }
    }
}

TEST(SearchLoop, NoJumpEndsAfterOneScan) {
    for (const char* p : {NO_JUMP, ONE_PEG}) {
        put(p);
        init_movetbl();
        stats_only = 1;
        next_calls = 0;
        solutions_seen = 0;
        search_on_grid(
            search_options{.next = counting_nextmove, .apply_all = true, .on_solution = note_solution});
        EXPECT_EQ(next_calls, 1);
        EXPECT_EQ(solutions_seen, p == ONE_PEG ? 1 : 0);
    }
}

TEST(SearchLoop, DeadEndIsASolutionOnlyWhileStatsOnlyIsSet) {
    put(ONE_PEG);
    init_movetbl();
    stats_only = 0;
    solutions_seen = 0;
    EXPECT_EQ(run_search(search_options{.next = nextmove, .apply_all = true, .on_solution = note_solution}),
              1);
    EXPECT_EQ(solutions_seen, 0);
    stats_only = 1;
}

TEST(SearchLoop, TakeBackClearsOnlyTheResumePointAbove) {
    put(APEX_EMPTY);
    init_movetbl();
    current_move = 0;
    ASSERT_EQ(nextmove(), 1);
    movepeg();
    ASSERT_EQ(nextmove(), 1);
    move_struct level1 = movetbl[1];
    moveback();
    EXPECT_EQ(current_move, 0);
    EXPECT_EQ(holes(), APEX_EMPTY);
    EXPECT_EQ(movetbl[1].fromx, 0);
    EXPECT_EQ(movetbl[1].fromy, 0);
    EXPECT_EQ(movetbl[1].dir, 0);
    EXPECT_EQ(movetbl[1].tox, level1.tox);  // the rest keeps its values
    EXPECT_EQ(movetbl[1].jx, level1.jx);
    EXPECT_TRUE(same(movetbl[0], move_struct{2, 2, 4, 0, 3, 1, 1}));  // level 0 resumes here
    moveback();  // backing up from level 0 ends the search, board untouched
    EXPECT_EQ(current_move, -1);
    EXPECT_EQ(movetbl[0].dir, 0);
    EXPECT_EQ(holes(), APEX_EMPTY);
}

int deepest;
void note_depth() { deepest = std::max<int>(deepest, current_move + 1); }

// Every search the solver runs, in the mode that goes deepest (applying every
// jump), on every position in play: the three searches never pass level 13.
TEST(SearchLoop, NeverDeeperThanThirteen) {
    deepest = 0;
    for (const std::string& p : in_play()) {
        put(p.c_str());
        initboard2();
        init_movetbl();
        stats_only = 1;
        run_search(search_options{.next = nextmove, .apply_all = true, .on_jump_found = note_depth});
        setupboard();
        run_search(search_options{.next = nextmovepatch1, .apply_all = true, .on_jump_found = note_depth});
        makeboardbackward();
        run_search(search_options{.next = nextmovepatch1, .apply_all = true, .on_jump_found = note_depth});
        ASSERT_TRUE(resume_points_clear());
    }
    EXPECT_EQ(deepest, 13);
}

}  // namespace
