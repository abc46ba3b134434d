// Tests of the full solve: sets per start board, their order and content, the full store, colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "board/board.h"
#include "solver/full_solve.h"
#include "solver/queries.h"
#include "solver/search.h"
#include "solver/snapshot.h"
#include "tests/solver/positions.h"

namespace {

using namespace testpos;

using cells = std::array<int, 6>;  // from x, y; jumped x, y; landing x, y

// Leaves out dir, so comparisons made through this look at the three cells alone; tests that care
// about dir check it separately.
cells cells_of(const move_struct& m) { return {m.fromx, m.fromy, m.jx, m.jy, m.tox, m.toy}; }

// Zeroes both counters first because they are globals shared by the tests: store() appends at
// current_set, so a count left by an earlier test would shift where the new sets land.
void full_solve(const std::string& position) {
    put(position.c_str());
    current_move = 0;
    current_set = 0;
    collect_solutions();
}

// What collect_solutions() should report for a board with one hole: sets is what the store holds,
// at most fifty, while reached counts the solutions the search came to, stored or not.
struct start_case {
    int empty;  // index in the fifteen-cell order
    int sets;
    int search;
    int reached;
};

// Found by GoogleTest through argument lookup, so a failing case shows its hole index instead of
// raw bytes.
void PrintTo(const start_case& c, std::ostream* os) { *os << "empty hole index " << c.empty; }

class StartBoards : public ::testing::TestWithParam<start_case> {};

// Fourteen pegs lose one per jump, hence a tally of 13 on each start board. Both board and board2
// must end up holding the start position again.
TEST_P(StartBoards, SetsStoredAndTheSearchThatStoredThem) {
    const start_case& c = GetParam();
    std::string p = start_board_text(c.empty);
    full_solve(p);
    EXPECT_EQ(current_set, c.sets);
    EXPECT_EQ(solutions_search, c.search);
    EXPECT_EQ(solutions_reached, c.reached);
    EXPECT_EQ(tally, 13);
    EXPECT_EQ(holes(), p);
    EXPECT_EQ(holes(board2), p);
}

// Only holes 11 and 13 overflow the store: 278 and 165 solutions reached, 50 kept. Elsewhere the
// two counts agree.
const start_case start_cases[] = {
    {0, 27, SEARCH_ROW_ORDER, 27},  {1, 26, SEARCH_ROW_ORDER, 26},      {2, 5, SEARCH_ROW_ORDER, 5},
    {3, 8, SEARCH_ROW_ORDER, 8},    {4, 3, SEARCH_ROW_ORDER, 3},        {5, 23, SEARCH_ROW_ORDER, 23},
    {6, 7, SEARCH_ROW_ORDER, 7},    {7, 28, SEARCH_COLUMN_ORDER, 28},   {8, 14, SEARCH_COLUMN_ORDER, 14},
    {9, 20, SEARCH_ROW_ORDER, 20},  {10, 26, SEARCH_ROW_ORDER, 26},     {11, 50, SEARCH_COLUMN_ORDER, 278},
    {12, 14, SEARCH_ROW_ORDER, 14}, {13, 50, SEARCH_COLUMN_ORDER, 165}, {14, 5, SEARCH_ROW_ORDER, 5},
};

INSTANTIATE_TEST_SUITE_P(Table, StartBoards, ::testing::ValuesIn(start_cases),
                         [](const auto& info) { return "empty_" + std::to_string(info.param.empty); });

TEST(FullSolve, FirstSetsFromTheApexEmptyBoard) {
    full_solve(APEX_EMPTY);
    const cells set0[13] = {{2, 2, 3, 1, 4, 0}, {6, 2, 4, 2, 2, 2}, {4, 0, 5, 1, 6, 2}, {1, 3, 2, 2, 3, 1},
                            {7, 3, 6, 2, 5, 1}, {4, 4, 3, 3, 2, 2}, {3, 1, 2, 2, 1, 3}, {0, 4, 1, 3, 2, 2},
                            {6, 4, 5, 3, 4, 2}, {5, 1, 4, 2, 3, 3}, {2, 2, 3, 3, 4, 4}, {2, 4, 4, 4, 6, 4},
                            {8, 4, 6, 4, 4, 4}};
    // Stored directions run from 1 to 6, one above what direction_of() gives: (2,2) to (4,0) is 1
    // here and 0 there.
    const int dirs[13] = {1, 5, 3, 1, 6, 6, 4, 1, 6, 4, 3, 2, 5};
    for (int z = 0; z < 13; ++z) {
        EXPECT_EQ(cells_of(movetble2[z][0]), set0[z]) << z;
        EXPECT_EQ(movetble2[z][0].dir, dirs[z]) << z;
        // Set 1: the fourth and fifth jumps exchanged.
        int from = z == 3 ? 4 : z == 4 ? 3 : z;
        // The exchange is possible because the two jumps share no cell: one uses (1,3), (2,2),
        // (3,1), the other (7,3), (6,2), (5,1).
        EXPECT_EQ(cells_of(movetble2[z][1]), set0[from]) << z;
    }
    // The last of the 27 sets opens with the mirror image of set 0's first jump.
    EXPECT_EQ(cells_of(movetble2[0][26]), (cells{6, 2, 5, 1, 4, 0}));
}

TEST(FullSolve, OnlyTheRotatedSearchSolvesTheFourPegExample) {
    full_solve(FOUR_PEGS);
    EXPECT_EQ(solutions_search, SEARCH_ROTATED);
    ASSERT_EQ(current_set, 1);
    EXPECT_EQ(tally, 3);
    // Though found on the rotated board, the jumps are stored in the terms of the board as given:
    // (6,4) over (4,4), (0,4) over (2,4), then (4,4) over (3,3) leaves one peg on (2,2).
    EXPECT_EQ(cells_of(movetble2[0][0]), (cells{6, 4, 4, 4, 2, 4}));
    EXPECT_EQ(cells_of(movetble2[1][0]), (cells{0, 4, 2, 4, 4, 4}));
    EXPECT_EQ(cells_of(movetble2[2][0]), (cells{4, 4, 3, 3, 2, 2}));
    EXPECT_EQ(holes(board2), FOUR_PEGS);
}

TEST(FullSolve, NothingStoredWhereNoSearchFindsASolution) {
    full_solve(FIVE_PEGS);
    EXPECT_EQ(current_set, 0);
    EXPECT_EQ(tally, 0);
    EXPECT_EQ(solutions_search, SEARCH_NONE);
    EXPECT_EQ(holes(), FIVE_PEGS);
}

TEST(FullSolve, LeavesTheColoursAsTheyWere) {
    put(APEX_EMPTY);
    prepare_color();
    // Set by hand after prepare_color(), which gives this cell CYAN, so a solve that merely
    // coloured the board afresh would be noticed. The active cell below is set after activeclr()
    // for the same reason.
    color[2][2] = RED;
    activeclr();
    active[6][2] = 1;
    current_set = 0;
    collect_solutions();
    for (int x = 0; x < BOARD_W; ++x)
        for (int y = 0; y < BOARD_H; ++y) EXPECT_EQ(colorstore[x][y], color[x][y]);
    EXPECT_EQ(color[2][2], RED);
    EXPECT_EQ(color[4][0], YELLOW);
    EXPECT_EQ(active[6][2], 1);
}

// Once the store is full the search runs on: the fifty stored sets must be
// the first fifty solutions it reaches, in order.
std::vector<std::array<move_struct, STACK_SIZE>> reached;
// Called at each solution. It copies the stack because the search goes on changing movetbl
// afterwards, and ignores solutions past the fiftieth.
void record_stack() {
    if (reached.size() < 50) {
        reached.emplace_back();
        std::memcpy(reached.back().data(), movetbl, sizeof movetbl);
    }
}

TEST(FullSolve, FullStoreKeepsTheFirstFiftyInOrder) {
    for (int empty : {11, 13}) {
        std::string p = start_board_text(empty);
        full_solve(p);
        ASSERT_EQ(current_set, 50);
        put(p.c_str());
        init_movetbl();
        reached.clear();
        // Repeats the search that filled the store, so its step function must visit moves in the
        // order full_solve() used for these two boards. The callback writes only to reached,
        // leaving movetble2 for the comparison.
        run_search(search_options{.next = nextmovepatch1, .apply_all = true, .on_solution = record_stack});
        ASSERT_EQ(reached.size(), 50u);
        for (int s = 0; s < 50; ++s)
            for (int z = 0; z < 13; ++z)
                ASSERT_EQ(cells_of(movetble2[z][s]), cells_of(reached[s][z])) << empty << " set " << s;
    }
}

TEST(Store, NeverWritesPastTheFiftiethSet) {
    const move_struct mark{1, 2, 3, 4, 5, 6, 7};
    for (int z = 0; z < STACK_SIZE; ++z) movetble2[z][0] = mark;
    // The stack must differ from mark, or a stray write would put back equal values and go
    // unnoticed.
    init_movetbl();
    current_set = 50;
    store();
    EXPECT_EQ(current_set, 50);
    // Set 50 of move z would be set 0 of move z + 1.
    for (int z = 0; z < STACK_SIZE; ++z) EXPECT_EQ(cells_of(movetble2[z][0]), cells_of(mark)) << z;
}

TEST(Store, StoreAndRestoreCopyTheWholeStack) {
    for (int z = 0; z < STACK_SIZE; ++z)
        movetbl[z] = move_struct{int8_t(z % 9), 1, 2, 3, 4, 0, int8_t(z % 7)};
    current_set = 7;
    store();
    EXPECT_EQ(current_set, 8);
    init_movetbl();
    // store() moved on to 8, and restore() reads the set at current_set without advancing it, so
    // the index is put back first.
    current_set = 7;
    restore();
    EXPECT_EQ(current_set, 7);
    for (int z = 0; z < STACK_SIZE; ++z) {
        EXPECT_EQ(movetbl[z].fromx, z % 9);
        EXPECT_EQ(movetbl[z].dir, z % 7);
    }
}

// Works out the entry direction, 0 to 5, from the two end cells: (6,4) to (2,4) is dx -4, dy 0,
// giving 4. A pair that is no jump gives 8, outside that range.
int direction_of(const move_struct& m) {
    const int dx[6] = {2, 4, 2, -2, -4, -2}, dy[6] = {-2, 0, 2, 2, 0, -2};
    for (int k = 0; k < 6; ++k)
        if (m.tox - m.fromx == dx[k] && m.toy - m.fromy == dy[k]) return k;
    return 8;
}

// Over every position in play: the full solve stores something exactly where
// solve2 says yes, and every stored set plays out with the player's rules
// down to one peg, with no set stored twice.
TEST(FullSolve, EveryStoredSetPlaysLegallyToOnePeg) {
    int positions_with_sets = 0;
    for (const std::string& p : in_play()) {
        put(p.c_str());
        current_move = 0;
        int16_t solvable = solve2();
        full_solve(p);
        ASSERT_EQ(current_set > 0, solvable == 1) << p;
        if (!current_set) continue;
        ++positions_with_sets;
        ASSERT_EQ(tally, static_cast<int>(std::count(p.begin(), p.end(), 'x')) - 1) << p;
        // Copied before the replay, which works on the same global game state.
        int sets = current_set, length = tally;
        std::set<std::string> seen;
        for (int s = 0; s < sets; ++s) {
            put(p.c_str());
            std::string key;
            for (int z = 0; z < length; ++z) {
                const move_struct& m = movetble2[z][s];
                // A legal jump is left in move, which movepeg2() then plays, so the check has to
                // come before each step.
                ASSERT_EQ(test_move(char('0' + m.fromx), char('0' + m.fromy), char('0' + direction_of(m))), 1)
                    << p << " set " << s << " move " << z;
                ASSERT_EQ(cells_of(move), cells_of(m));
                movepeg2();
                // Four digits a jump, such as 2240 for (2,2) to (4,0); the jumped cell follows
                // from the two ends, so equal keys mean equal sets.
                key += char('0' + m.fromx);
                key += char('0' + m.fromy);
                key += char('0' + m.tox);
                key += char('0' + m.toy);
            }
            ASSERT_EQ(totalpegs(), 1) << p << " set " << s;
            EXPECT_TRUE(seen.insert(key).second) << p << " set " << s << " stored twice";
        }
    }
    // The same number of positions that solve2 calls solvable in queries_test.cpp; it also shows
    // that the loop did not skip its checks.
    EXPECT_EQ(positions_with_sets, 4728);
}

}  // namespace
