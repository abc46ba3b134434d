// Tests of the start snapshot, the rotated board and the two back-rotations.
#include <gtest/gtest.h>

#include <array>

#include "solver/search.h"
#include "solver/snapshot.h"
#include "tests/solver/positions.h"

namespace {

using namespace testpos;

TEST(Snapshot, SetupboardPutsBackExactlyTheTriangle) {
    put(FIVE_PEGS);
    board[0][0] = '?';  // off the triangle: never copied into the snapshot
    initboard2();
    EXPECT_EQ(holes(board2), FIVE_PEGS);
    EXPECT_TRUE(only_triangle(board2));
    put(APEX_EMPTY);
    board[1][0] = 'x';
    setupboard();
    EXPECT_EQ(holes(), FIVE_PEGS);
    EXPECT_TRUE(only_triangle());
}

TEST(RotatedBoard, EveryCellGoesToItsHalfTurnPlace) {
    // The table of where each cell goes, in the fifteen-cell order.
    const cell_xy to[HOLES] = {{4, 4}, {5, 3}, {3, 3}, {6, 2}, {4, 2}, {2, 2}, {7, 1}, {5, 1},
                               {3, 1}, {1, 1}, {8, 0}, {6, 0}, {4, 0}, {2, 0}, {0, 0}};
    put("abcdefghijklmno");  // distinct contents show where each one lands
    initboard2();
    board[0][4] = 'x';
    makeboardbackward();
    for (int i = 0; i < HOLES; ++i) EXPECT_EQ(board[to[i].x][to[i].y], 'a' + i) << i;
    EXPECT_EQ(board[0][4], CELL_NONE);
    EXPECT_EQ(board[8][4], CELL_NONE);
    makeboardbackward();  // reads board2 again: the same rotated board
    for (int i = 0; i < HOLES; ++i) EXPECT_EQ(board[to[i].x][to[i].y], 'a' + i) << i;
}

TEST(RotatedBoard, ApexEmptyBecomesLowerTipEmpty) {
    put(APEX_EMPTY);
    initboard2();
    makeboardbackward();
    EXPECT_EQ(board[4][4], CELL_EMPTY);
    for (int x : {0, 2, 4, 6, 8}) EXPECT_EQ(board[x][0], CELL_PEG);
    int pegs = 0, other = 0;
    for (int x = 0; x < BOARD_W; ++x)
        for (int y = 0; y < BOARD_H; ++y) {
            pegs += board[x][y] == CELL_PEG;
            other += board[x][y] == CELL_NONE;
        }
    EXPECT_EQ(pegs, 14);
    EXPECT_EQ(other, 30);

    // The first jump a column-order scan finds there, and the same jump on
    // the real board once turned back.
    init_movetbl();
    current_move = 0;
    ASSERT_EQ(nextmovepatch1(), 1);
    const move_struct& e = movetbl[0];
    EXPECT_EQ((std::array<int, 7>{e.fromx, e.fromy, e.tox, e.toy, e.jx, e.jy, e.dir}),
              (std::array<int, 7>{2, 2, 4, 4, 3, 3, 3}));
    current_set = 0;
    current_move = 0;
    movetble2[0][0] = e;
    fixregular();
    const move_struct& r = movetble2[0][0];
    EXPECT_EQ((std::array<int, 6>{r.fromx, r.fromy, r.jx, r.jy, r.tox, r.toy}),
              (std::array<int, 6>{6, 2, 5, 1, 4, 0}));
    EXPECT_EQ(r.dir, 3);  // dir is left in rotated terms: the replay reads only the cells
}

struct fixvar_case {
    char in[3];
    char out[3];
};

TEST(Fixvar, TurnsHintDigitsBack) {
    const fixvar_case cases[] = {
        {{'2', '2', '0'}, {'6', '2', '3'}}, {{'2', '0', '1'}, {'6', '4', '4'}},
        {{'0', '4', '2'}, {'8', '0', '5'}}, {{'4', '1', '3'}, {'4', '3', '0'}},
        {{'8', '3', '4'}, {'0', '1', '1'}}, {{'1', '2', '5'}, {'7', '2', '2'}},
        {{'9', '5', '8'}, {'9', '5', '8'}},  // out of range: unchanged
        {{'a', 0, 'z'}, {'a', 0, 'z'}},
    };
    for (const fixvar_case& c : cases) {
        fx = c.in[0];
        fy = c.in[1];
        d = c.in[2];
        fixvar();
        EXPECT_EQ(fx, c.out[0]);
        EXPECT_EQ(fy, c.out[1]);
        EXPECT_EQ(d, c.out[2]);
    }
}

TEST(Gotoeachmove, TurnsTheFirstTallyMovesOfEveryStoredSet) {
    const move_struct m{1, 1, 3, 3, 2, 2, 3};
    for (int z = 0; z < 4; ++z)
        for (int s = 0; s < 3; ++s) movetble2[z][s] = m;
    tally = 3;
    current_set = 2;
    gotoeachmove();
    EXPECT_EQ(tally, 3);
    EXPECT_EQ(current_set, 2);
    for (int z = 0; z < 4; ++z)
        for (int s = 0; s < 3; ++s) {
            const move_struct& r = movetble2[z][s];
            bool turned = z < 3 && s < 2;
            EXPECT_EQ(r.fromx, turned ? 7 : 1) << z << "," << s;
            EXPECT_EQ(r.fromy, turned ? 3 : 1);
            EXPECT_EQ(r.jx, turned ? 6 : 2);
            EXPECT_EQ(r.jy, turned ? 2 : 2);
            EXPECT_EQ(r.tox, turned ? 5 : 3);
            EXPECT_EQ(r.toy, turned ? 1 : 3);
            EXPECT_EQ(r.dir, 3);
        }
}

}  // namespace
