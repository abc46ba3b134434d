// Tests of the board model: the player's jump rules, carrying a jump out, undo, reset and the colour grids.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/board.h"
#include "tests/board/fifteen_holes.h"

namespace {

using testpos::holes;
using testpos::put;

// Exercises the board rules through the global state. A typical test puts a fifteen-character
// position on board, has test_move check a jump and fill move, lets movepeg2 carry out whatever
// move holds, and reads the outcome from holes(), color and active. Globals keep their values from
// one test to the next, so each test first sets up the state it needs. same_move can compare raw
// bytes because move_struct is seven int8_t fields, which leave no padding.
bool same_move(const move_struct& a, const move_struct& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

constexpr const char* APEX_EMPTY = "oxxxxxxxxxxxxxx";
// No column, row or direction reaches 99, so a single field written by a refused jump shows up.
constexpr move_struct UNTOUCHED{99, 99, 99, 99, 99, 99, 99};

// One question to test_move, with its arguments as typed characters. The expected values follow
// move_struct's order: from, landing, jumped, direction.
struct move_case {
    const char* name;
    const char* position;
    char x, y, dir;
    int16_t valid;
    move_struct expected;  // only read when valid
};

// gtest finds this by argument type and uses it to describe a failing case instead of dumping its
// bytes.
void PrintTo(const move_case& c, std::ostream* os) { *os << c.position << " " << c.x << c.y << c.dir; }

// A jump lands two steps away and takes the peg one step away. In the first row direction 0 steps
// by (+1, -1), so the peg at (2, 2) passes (3, 1) and lands on (4, 0). Sideways steps are two
// columns wide: (5, 3) going right passes (7, 3) and would land in column 9, off the grid.
const move_case move_cases[] = {
    {"apex_from_left", APEX_EMPTY, '2', '2', '0', 1, {2, 2, 4, 0, 3, 1, 0}},
    {"apex_from_right", APEX_EMPTY, '6', '2', '5', 1, {6, 2, 4, 0, 5, 1, 5}},
    {"along_bottom_row", "xxxxxxxxxxxxoxx", '0', '4', '1', 1, {0, 4, 4, 4, 2, 4, 1}},
    {"landing_off_grid", "xxxxxxxxxxxxxxo", '6', '4', '1', 0, {}},
    {"landing_in_column_9", APEX_EMPTY, '5', '3', '1', 0, {}},
    {"start_on_empty_hole", APEX_EMPTY, '4', '0', '2', 0, {}},
    {"start_off_triangle", APEX_EMPTY, '4', '1', '0', 0, {}},
    {"row_5", APEX_EMPTY, '2', '5', '0', 0, {}},
    // (3, 5), read past the end of its column, is the apex: with the row
    // unchecked this would jump from there over (4, 4) into (5, 3).
    {"row_5_where_the_apex_lies", "xxxxxxxxoxxxxxx", '3', '5', '0', 0, {}},
    {"row_9", APEX_EMPTY, '2', '9', '0', 0, {}},
    {"column_9", APEX_EMPTY, '9', '2', '0', 0, {}},
    {"no_direction", APEX_EMPTY, '2', '2', '8', 0, {}},
    {"direction_6", APEX_EMPTY, '2', '2', '6', 0, {}},
    {"letter_direction_is_0", APEX_EMPTY, '2', '2', 'a', 1, {2, 2, 4, 0, 3, 1, 0}},
    {"nul_direction_is_0", APEX_EMPTY, '2', '2', '\0', 1, {2, 2, 4, 0, 3, 1, 0}},
    {"letter_column_is_0", "xxxxxxxxxxxxoxx", 'q', '4', '1', 1, {0, 4, 4, 4, 2, 4, 1}},
    {"nul_row_is_0", "xxxxxoxxxxxxxxx", '4', '\0', '2', 1, {4, 0, 6, 2, 5, 1, 2}},
    {"jumped_hole_empty", "ooxxxxxxxxxxxxx", '2', '2', '0', 0, {}},
    {"landing_taken", "xxxxxxxxxxxxxxx", '2', '2', '0', 0, {}},
    {"landing_off_triangle", "xxxxxxxxxxxxxxx", '4', '0', '1', 0, {}},
    {"landing_above_grid", APEX_EMPTY, '3', '1', '0', 0, {}},
    // Every direction once valid and once over an empty hole, where any
    // other neighbour of the peg holds one: a jump that reads the wrong
    // neighbour turns the refusal into a move.
    {"right_over_empty", "xxxxxxxxxxxooxx", '0', '4', '1', 0, {}},
    {"down_right", "xxxxxoxxxxxxxxx", '4', '0', '2', 1, {4, 0, 6, 2, 5, 1, 2}},
    {"down_right_over_empty", "xxoxxoxxxxxxxxx", '4', '0', '2', 0, {}},
    {"down_left", "xxxoxxxxxxxxxxx", '4', '0', '3', 1, {4, 0, 2, 2, 3, 1, 3}},
    {"down_left_over_empty", "xoxoxxxxxxxxxxx", '4', '0', '3', 0, {}},
    {"left", "xxxxxxxxxxoxxxx", '4', '4', '4', 1, {4, 4, 0, 4, 2, 4, 4}},
    {"left_over_empty", "xxxxxxxxxxooxxx", '4', '4', '4', 0, {}},
    {"up_left_over_empty", "oxoxxxxxxxxxxxx", '6', '2', '5', 0, {}},
};

class TestMove : public ::testing::TestWithParam<move_case> {};

TEST_P(TestMove, ValidatesAndFillsMoveOnlyWhenValid) {
    const move_case& c = GetParam();
    put(c.position);
    move = UNTOUCHED;
    std::string before = holes();
    EXPECT_EQ(test_move(c.x, c.y, c.dir), c.valid);
    EXPECT_TRUE(same_move(move, c.valid ? c.expected : UNTOUCHED));
    EXPECT_EQ(holes(), before);  // validation never changes the board
}

// The suite becomes Cases/TestMove, apart from the plain TestMove suite below, as one gtest suite
// cannot mix fixture classes. Case names become test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TestMove, ::testing::ValuesIn(move_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Tries all 1000 digit triples and adds up the 0 or 1 results. The two hits are (2, 2) in
// direction 0 and (6, 2) in direction 5, the jumps into the apex.
TEST(TestMove, ApexEmptyBoardHasExactlyTwoValidMoves) {
    put(APEX_EMPTY);
    int valid = 0;
    for (char x = '0'; x <= '9'; ++x)
        for (char y = '0'; y <= '9'; ++y)
            for (char dir = '0'; dir <= '9'; ++dir) valid += test_move(x, y, dir);
    EXPECT_EQ(valid, 2);
}

TEST(MovePeg2, JumpsRemovesAndCarriesColourAndHighlight) {
    put(APEX_EMPTY);
    prepare_color();
    // Both marks lie on corners the jump doesn't touch, so the final loop proves that old
    // highlights are cleared and only the landing hole is lit.
    active[0][4] = 1;
    active[8][4] = 1;
    // Must succeed before movepeg2 runs, which takes no arguments and would otherwise act on a
    // stale move.
    ASSERT_EQ(test_move('2', '2', '0'), 1);
    movepeg2();
    EXPECT_EQ(holes(), "xoxoxxxxxxxxxxx");
    EXPECT_EQ(totalpegs(), 13);
    EXPECT_EQ(color[4][0], CYAN);  // the peg from (2, 2) keeps its colour
    EXPECT_EQ(color[2][2], CYAN);  // left as it was
    EXPECT_EQ(color[3][1], WHITE);
    for (int x = 0; x < BOARD_W; ++x)
        for (int y = 0; y < BOARD_H; ++y) EXPECT_EQ(active[x][y], (x == 4 && y == 0) ? 1 : 0);
}

TEST(Undo, RestoresTheFifteenHolesButNotTheColours) {
    put(APEX_EMPTY);
    prepare_color();
    // The snapshot has to be taken before the jump. The second undomove below gives the same
    // position again, so undoing does not use the snapshot up.
    undo_store();
    ASSERT_EQ(test_move('6', '2', '5'), 1);
    movepeg2();
    board[1][0] = '?';  // a stray value off the triangle is cleared too
    undomove();
    EXPECT_EQ(holes(), APEX_EMPTY);
    EXPECT_EQ(board[1][0], CELL_NONE);
    EXPECT_EQ(color[4][0], BROWN);  // colours stay as movepeg2 left them
    undomove();
    EXPECT_EQ(holes(), APEX_EMPTY);
}

TEST(Board, PreboardAndNewboardFillExactlyTheTriangle) {
    for (void (*setup)() : {preboard, newboard}) {
        // Filling with '?' exposes any cell the setup routine fails to write, on or off the
        // triangle.
        std::memset(board, '?', sizeof board);
        setup();
        int pegs = 0;
        for (int x = 0; x < BOARD_W; ++x)
            for (int y = 0; y < BOARD_H; ++y) {
                EXPECT_EQ(board[x][y], is_hole(x, y) ? CELL_PEG : CELL_NONE) << x << "," << y;
                pegs += is_hole(x, y);
            }
        EXPECT_EQ(pegs, 15);
        EXPECT_EQ(totalpegs(), 15);
    }
    for (const cell_xy& c : triangle_cells) EXPECT_TRUE(is_hole(c.x, c.y));
    EXPECT_FALSE(is_hole(-1, 4));
    EXPECT_FALSE(is_hole(9, 4));
    EXPECT_FALSE(is_hole(4, 5));
}

// Every global starts with a value different from what reset should give it, so a skipped
// assignment fails. The untouched group is set to recognisable values for the opposite reason.
TEST(Reset, SetsItsListAndNothingElse) {
    put(APEX_EMPTY);
    fx = '1';
    fy = '2';
    d = '3';
    xhint = 4;
    yhint = 5;
    dhint = 6;
    solve_active = 1;
    current_move = 7;
    current_set = 8;
    stats_only = 0;
    tally = 9;
    Solve = 1;
    mice = 1;
    mouseact = 1;
    gx = '5';
    gy = '6';
    move = UNTOUCHED;
    active[4][0] = 1;
    active2[4][0] = 1;
    color[4][0] = RED;
    reset();
    // The entry characters become NUL, not the digit '0'.
    EXPECT_EQ(fx, 0);
    EXPECT_EQ(fy, 0);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(xhint, 0);
    EXPECT_EQ(yhint, 0);
    EXPECT_EQ(dhint, 0);
    EXPECT_EQ(solve_active, 0);
    EXPECT_EQ(current_move, 0);
    EXPECT_EQ(current_set, 0);
    EXPECT_EQ(stats_only, 1);
    EXPECT_EQ(tally, 0);
    EXPECT_EQ(active[4][0], 0);
    // Untouched:
    EXPECT_EQ(Solve, 1);
    EXPECT_EQ(mice, 1);
    EXPECT_EQ(mouseact, 1);
    EXPECT_EQ(gx, '5');
    EXPECT_EQ(gy, '6');
    EXPECT_TRUE(same_move(move, UNTOUCHED));
    EXPECT_EQ(active2[4][0], 1);
    EXPECT_EQ(color[4][0], RED);
    EXPECT_EQ(holes(), APEX_EMPTY);
}

TEST(Colours, HomeColoursAndSavedCopies) {
    // Listed in the fifteen-cell order. GREEN and BROWN each appear twice, so a colour alone does
    // not identify a peg.
    const int16_t home[15] = {YELLOW,    WHITE,     GREEN,        CYAN,      MAGENTA,
                              BROWN,     LIGHTGRAY, DARKGRAY,     LIGHTBLUE, LIGHTGREEN,
                              LIGHTCYAN, LIGHTRED,  LIGHTMAGENTA, GREEN,     BROWN};
    prepare_color();
    int off_triangle = 0;
    for (int x = 0; x < BOARD_W; ++x)
        for (int y = 0; y < BOARD_H; ++y)
            if (!is_hole(x, y)) off_triangle += color[x][y] == NO_COLOR;
    // The grid has 9 * 5 = 45 cells, and 45 - 15 holes leaves 30.
    EXPECT_EQ(off_triangle, 30);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(color[triangle_cells[i].x][triangle_cells[i].y], home[i]) << i;

    color_store();
    color[2][2] = RED;
    // A cell off the triangle is spoiled too, to show that the restore covers more than the holes.
    color[0][0] = 1;
    color_restore();
    EXPECT_EQ(color[2][2], CYAN);
    EXPECT_EQ(color[0][0], NO_COLOR);

    activeclr();
    active[3][1] = 1;
    red_store();
    activeclr();
    // Without this check, a clear that did nothing would let the restore below pass unnoticed.
    EXPECT_EQ(active[3][1], 0);
    red_restore();
    EXPECT_EQ(active[3][1], 1);
}

}  // namespace
