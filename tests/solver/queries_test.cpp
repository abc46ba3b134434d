// Tests of the queries asked during play: solve2, solve3 and the hint, and what they leave behind.
#include <gtest/gtest.h>

#include <string>

#include "board/board.h"
#include "solver/queries.h"
#include "solver/search.h"
#include "tests/solver/positions.h"
#include "tools/solver/exhaustive.h"

namespace {

using namespace testpos;

struct query_case {
    const char* name;
    std::string position;
    int16_t solvable;  // solve2
    int16_t no_jump;   // solve3
    const char* hint;  // fx fy d after hint(), or nullptr for none
    bool from_rotated;
    int16_t search;  // solve2_search: which of solve2's searches found it
};

void PrintTo(const query_case& c, std::ostream* os) { *os << c.position; }

const query_case query_cases[] = {
    {"apex_empty", APEX_EMPTY, 1, 0, "220", false, SEARCH_ROW_ORDER},
    {"empty_3_3", start_board_text(7), 1, 0, "513", false, SEARCH_COLUMN_ORDER},
    {"empty_2_4", start_board_text(11), 1, 0, "644", false, SEARCH_COLUMN_ORDER},
    {"empty_5_3", start_board_text(8), 1, 0, nullptr, false, SEARCH_COLUMN_ORDER},
    {"empty_6_4", start_board_text(13), 1, 0, nullptr, false, SEARCH_COLUMN_ORDER},
    {"four_pegs_rotated_only", FOUR_PEGS, 1, 0, "644", true, SEARCH_ROTATED},
    {"five_pegs_missed", FIVE_PEGS, 0, 0, "", false, SEARCH_NONE},
    {"no_jump", NO_JUMP, 0, 1, "", false, SEARCH_NONE},
    {"one_peg", ONE_PEG, 1, 1, nullptr, false, SEARCH_ROW_ORDER},
};

class Queries : public ::testing::TestWithParam<query_case> {};

// Before each query: a stray current_move and colour grids that no search may touch.
void before(const std::string& position) {
    put(position.c_str());
    current_move = 9;
    prepare_color();
    activeclr();
    active[2][2] = 1;
    fx = '7';
    fy = '3';
    d = '8';
}

void expect_left_alone(const std::string& position) {
    EXPECT_EQ(holes(), position);
    EXPECT_TRUE(only_triangle());
    EXPECT_EQ(holes(board2), position);
    EXPECT_TRUE(only_triangle(board2));
    EXPECT_EQ(current_move, 9);
    EXPECT_EQ(stats_only, 1);
    EXPECT_TRUE(resume_points_clear());
    EXPECT_EQ(color[2][2], CYAN);
    EXPECT_EQ(color[0][0], NO_COLOR);
    EXPECT_EQ(active[2][2], 1);
    EXPECT_EQ(active[4][0], 0);
}

TEST_P(Queries, AnswersAndLeavesTheGameStateAsItWas) {
    const query_case& c = GetParam();
    before(c.position);
    EXPECT_EQ(solve2(), c.solvable);
    EXPECT_EQ(solve2_search, c.search);
    expect_left_alone(c.position);

    before(c.position);
    EXPECT_EQ(solve3(), c.no_jump);
    expect_left_alone(c.position);

    before(c.position);
    hint();
    expect_left_alone(c.position);
    if (c.hint && *c.hint == 0) {
        // No hint recorded: the entry characters keep their values.
        EXPECT_EQ(std::string({fx, fy, d}), "738");
    } else if (c.hint) {
        EXPECT_EQ(std::string({fx, fy, d}), c.hint);
        EXPECT_EQ(hint_from_rotated, c.from_rotated);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Queries, ::testing::ValuesIn(query_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Hint, RotatedBoardHintIsRecordedInRotatedTerms) {
    put(FOUR_PEGS);
    current_move = 0;
    ASSERT_EQ(solve4(), 1);
    EXPECT_EQ(xhint, 2);
    EXPECT_EQ(yhint, 0);
    EXPECT_EQ(dhint, 2);
    EXPECT_TRUE(hint_from_rotated);
}

// Everything a hint leaves behind that a later step could read.
struct after_hint {
    std::string entry;  // fx, fy, d
    int16_t recorded[3], level, only_stats;
    bool rotated;
    std::string grid, snapshot, stack;
    bool operator==(const after_hint&) const = default;
};

after_hint state_now() {
    return {std::string({fx, fy, d}),
            {xhint, yhint, dhint},
            current_move,
            stats_only,
            hint_from_rotated,
            std::string(&board[0][0], sizeof board),
            std::string(&board2[0][0], sizeof board2),
            std::string(reinterpret_cast<const char*>(movetbl), sizeof movetbl)};
}

// Asked right after solve2, the hint comes from solve2's searches; asked
// after anything else has run, from searches of its own. Over every
// position in play both give the same hint and leave the same state, and a
// changed board is never answered from the record.
TEST(Hint, TakenFromSolve2AsIfSearchedAgain) {
    for (const std::string& p : in_play()) {
        SCOPED_TRACE(p);
        auto ask = [&](bool right_after_solve2) {
            put(p.c_str());
            current_move = 3;  // a level the queries must put back
            solve2();
            if (!right_after_solve2) solve3();  // other searches in between
            put(p.c_str());
            current_move = 3;
            fx = fy = d = '?';
            xhint = yhint = dhint = -1;
            stats_only = 0;
            hint();
            return state_now();
        };
        after_hint searched = ask(false);
        EXPECT_EQ(ask(true), searched);
    }
    // solve2 on one position, the hint on another: searched, not recorded.
    put(APEX_EMPTY);
    current_move = 0;
    solve2();
    put(start_board_text(11).c_str());
    fx = fy = d = 0;
    hint();
    EXPECT_EQ(std::string({fx, fy, d}), "644");
}

// Whether the position on the board has a legal jump, by the move rules.
bool has_jump() {
    for (const cell_xy& c : triangle_cells)
        for (char dir = '0'; dir <= '5'; ++dir)
            if (test_move(static_cast<char>('0' + c.x), static_cast<char>('0' + c.y), dir)) return true;
    return false;
}

// Over every position in play: solve3 answers whether a jump is left, the
// verdict counts, and the hint is a legal jump whenever solve2 says yes.
TEST(Queries, FiguresOverAllPositionsInPlay) {
    int solvable = 0, unsolvable = 0, missed = 0, legal_hints = 0, solvable_after_hint = 0;
    for (const std::string& p : in_play()) {
        put(p.c_str());
        current_move = 0;
        ASSERT_EQ(solve3(), has_jump() ? 0 : 1) << p;
        put(p.c_str());
        current_move = 0;
        if (solve2()) {
            ++solvable;
            EXPECT_TRUE(exhaustive_solvable(board_position())) << p;  // never claims too much
            fx = fy = d = 0;
            hint();
            if (test_move(fx, fy, d) != 1) continue;
            ++legal_hints;
            // Played, the hint leaves a position the same searches call solvable.
            movepeg2();
            if (totalpegs() > 1) {
                current_move = 0;
                solvable_after_hint += solve2();
            } else {
                ++solvable_after_hint;
            }
        } else {
            ++unsolvable;
            missed += exhaustive_solvable(board_position());
        }
    }
    EXPECT_EQ(in_play().size(), 13920u);
    EXPECT_EQ(solvable, 4728);
    EXPECT_EQ(unsolvable, 9192);
    EXPECT_EQ(missed, 309);
    EXPECT_EQ(legal_hints, 4728);
    EXPECT_EQ(solvable_after_hint, 4728);
}

}  // namespace
