// The jump tables against the grid scan: the same jump from every resume point, the same state after every
// search.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "solver/full_solve.h"
#include "solver/jump_tables.h"
#include "solver/queries.h"
#include "solver/search.h"
#include "solver/snapshot.h"
#include "tests/grid_scan/grid_scan.h"
#include "tests/solver/positions.h"

namespace {

using namespace testpos;

// The grid as the searches see it: the position itself, or turned half a turn.
void put_layout(const std::string& position, board_layout layout) {
    put(position.c_str());
    if (layout == LAYOUT_ROTATED) {
        initboard2();
        makeboardbackward();
    }
}

// Every resume point a level can hold, and one past the grid's last column, row
// and direction: the step from the tables must be the grid scan's step, jump
// for jump and field for field, on every position in play, in both layouts and
// both scan orders.
TEST(JumpTables, EveryStepIsTheGridScansStep) {
    scan_method_guard guard;
    use_scan(scan_method::tables);
    int compared = 0;
    for (const std::string& p : in_play()) {
        for (board_layout layout : {LAYOUT_TRIANGLE, LAYOUT_ROTATED}) {
            put_layout(p, layout);
            ASSERT_EQ(read_board_view().layout, layout) << p;
            for (int order = 0; order < 2; ++order) {
                int8_t (*grid)() = order == 0 ? nextmove_grid : nextmovepatch1_grid;
                int8_t (*tables)() = order == 0 ? nextmove : nextmovepatch1;
                for (int8_t x = 0; x <= BOARD_W; ++x)
                    for (int8_t y = 0; y <= BOARD_H; ++y)
                        for (int8_t s = 0; s <= 7; ++s) {
                            current_move = 4;
                            movetbl[4] = move_struct{x, y, 3, 3, 3, 3, s};
                            int8_t want = grid();
                            move_struct want_entry = movetbl[4];
                            movetbl[4] = move_struct{x, y, 3, 3, 3, 3, s};
                            int8_t got = tables();
                            ASSERT_EQ(got, want) << p << " layout " << +layout << " order " << order << " at "
                                                 << +x << "," << +y << " dir " << +s;
                            ASSERT_EQ(std::memcmp(&movetbl[4], &want_entry, sizeof want_entry), 0)
                                << p << " layout " << +layout << " order " << order << " at " << +x << ","
                                << +y << " dir " << +s;
                            ++compared;
                        }
            }
        }
    }
    EXPECT_EQ(compared, 13920 * 2 * 2 * 10 * 6 * 8);
}

// Everything a search leaves where the game or the tool reads it.
struct solver_state {
    char board[BOARD_W][BOARD_H], board2[BOARD_W][BOARD_H];
    move_struct movetbl[STACK_SIZE];
    move_struct movetble2[STACK_SIZE][STORE_SETS];
    int16_t current_move, current_set, tally, xhint, yhint, dhint, yes;
    int16_t solutions_search, solutions_reached;
    char fx, fy, d;
    bool hint_from_rotated;
    uint8_t stats_only;
};

solver_state capture(int16_t yes) {
    solver_state s;
    std::memcpy(s.board, board, sizeof board);
    std::memcpy(s.board2, board2, sizeof board2);
    std::memcpy(s.movetbl, movetbl, sizeof movetbl);
    std::memcpy(s.movetble2, movetble2, sizeof movetble2);
    s.current_move = current_move;
    s.current_set = current_set;
    s.tally = tally;
    s.xhint = xhint;
    s.yhint = yhint;
    s.dhint = dhint;
    s.yes = yes;
    s.solutions_search = solutions_search;
    s.solutions_reached = solutions_reached;
    s.fx = fx;
    s.fy = fy;
    s.d = d;
    s.hint_from_rotated = hint_from_rotated;
    s.stats_only = stats_only;
    return s;
}

// The first thing that differs, or "" when nothing does.
std::string difference(const solver_state& a, const solver_state& b) {
    if (std::memcmp(a.board, b.board, sizeof a.board)) return "board";
    if (std::memcmp(a.board2, b.board2, sizeof a.board2)) return "board2";
    if (std::memcmp(a.movetbl, b.movetbl, sizeof a.movetbl)) return "movetbl";
    if (std::memcmp(a.movetble2, b.movetble2, sizeof a.movetble2)) return "movetble2";
    const int16_t ia[] = {a.current_move,
                          a.current_set,
                          a.tally,
                          a.xhint,
                          a.yhint,
                          a.dhint,
                          a.yes,
                          a.solutions_search,
                          a.solutions_reached,
                          a.fx,
                          a.fy,
                          a.d,
                          a.hint_from_rotated,
                          a.stats_only};
    const int16_t ib[] = {b.current_move,
                          b.current_set,
                          b.tally,
                          b.xhint,
                          b.yhint,
                          b.dhint,
                          b.yes,
                          b.solutions_search,
                          b.solutions_reached,
                          b.fx,
                          b.fy,
                          b.d,
                          b.hint_from_rotated,
                          b.stats_only};
    const char* names[] = {"current_move",
                           "current_set",
                           "tally",
                           "xhint",
                           "yhint",
                           "dhint",
                           "result",
                           "solutions_search",
                           "solutions_reached",
                           "fx",
                           "fy",
                           "d",
                           "hint_from_rotated",
                           "stats_only"};
    for (size_t i = 0; i < sizeof ia / sizeof ia[0]; ++i)
        if (ia[i] != ib[i]) return names[i];
    return "";
}

// The same stale state before every run: leftovers in the stack and the
// store, and resume points that are not fresh, which a search that does not
// clear the stack itself must start from as they are.
void stale_state(const std::string& position, unsigned seed) {
    for (int z = 0; z < STACK_SIZE; ++z) {
        unsigned r = seed * 2654435761u + static_cast<unsigned>(z) * 40503u;
        movetbl[z] = move_struct{static_cast<int8_t>(r % 9),        static_cast<int8_t>(r / 9 % 5),
                                 static_cast<int8_t>(r / 45 % 9),   static_cast<int8_t>(r / 405 % 5),
                                 static_cast<int8_t>(r / 2025 % 9), static_cast<int8_t>(r / 18225 % 5),
                                 static_cast<int8_t>(r / 91125 % 7)};
        for (int s = 0; s < STORE_SETS; ++s) movetble2[z][s] = movetbl[z];
    }
    put(position.c_str());
    current_move = 0;
    current_set = 0;
    tally = 0;
    xhint = yhint = dhint = 7;
    fx = fy = d = 0;
    stats_only = 1;
}

int jumps_seen;
void note_jump() { ++jumps_seen; }
void note_solution() { store(); }

// Each call the game or the tool makes, and the search loop from a stale
// stack in both orders, every jump applied and counted.
const struct {
    const char* name;
    int16_t (*run)();
} calls[] = {
    {"solve2", [] { return solve2(); }},
    {"solve3", [] { return solve3(); }},
    {"hint",
     [] {
         hint();
         return int16_t{0};
     }},
    {"collect_solutions",
     [] {
         collect_solutions();
         return int16_t{0};
     }},
    {"rows_from_stale_stack",
     [] {
         return run_search(search_options{.next = nextmove,
                                          .apply_all = true,
                                          .count_tally = true,
                                          .on_solution = note_solution,
                                          .on_jump_found = note_jump});
     }},
    {"columns_from_stale_stack",
     [] {
         return run_search(
             search_options{.next = nextmovepatch1, .count_tally = true, .on_solution = note_solution});
     }},
    {"rotated_from_stale_stack",
     [] {
         initboard2();
         makeboardbackward();
         return run_search(
             search_options{.next = nextmovepatch1, .apply_all = true, .on_solution = note_solution});
     }},
};

TEST(JumpTables, EverySearchLeavesTheGridScansState) {
    scan_method_guard guard;
    unsigned seed = 1;
    for (const std::string& p : in_play()) {
        ++seed;
        for (const auto& call : calls) {
            use_scan(scan_method::grid);
            stale_state(p, seed);
            jumps_seen = 0;
            solver_state want = capture(call.run());
            int want_jumps = jumps_seen;
            use_scan(scan_method::tables);
            stale_state(p, seed);
            jumps_seen = 0;
            solver_state got = capture(call.run());
            ASSERT_EQ(jumps_seen, want_jumps) << p << " " << call.name;
            ASSERT_EQ(difference(got, want), "") << p << " " << call.name;
        }
    }
}

}  // namespace
