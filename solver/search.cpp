// The depth-first move search: the move stack, the scan step and the search loop over the jump tables.
#include "solver/search.h"

#include <cassert>

#include "board/board.h"
#include "solver/jump_tables.h"

void init_movetbl() {
    for (move_struct& e : movetbl) e = move_struct{0, 0, 0, 0, 0, 0, 0};
}

namespace {

// One scan step from the tables: the lowest-numbered jump that is legal in the
// pattern and lies at or after the resume point is the one a scan of the grid
// cell by cell would reach first.
int8_t next_from_tables(scan_order order) {
    board_view v = read_board_view();
    assert(v.layout != LAYOUT_OTHER);
    if (v.layout == LAYOUT_OTHER) return 0;
    const jump_table& t = jumps_for(v.layout, order);
    move_struct& e = movetbl[current_move];
    uint64_t found = legal_jumps(t, v.pegs) & resume_jumps(t, e.fromx, e.fromy, e.dir);
    if (!found) return 0;
    e = t.jump[__builtin_ctzll(found)].entry;
    return 1;
}

}  // namespace

int8_t nextmove() { return next_from_tables(SCAN_ROWS); }

int8_t nextmovepatch1() { return next_from_tables(SCAN_COLUMNS); }

namespace {

void clear_resume_point(move_struct& e) {
    e.fromx = 0;
    e.fromy = 0;
    e.dir = 0;
}

bool one_peg(uint16_t pegs) { return pegs != 0 && (pegs & (pegs - 1)) == 0; }  // totalpegs() == 1

// The search loop, step for step as moveback and movepeg with a scan step
// would take it, with the board's pattern carried along. Every jump is written
// into movetbl as the scan step writes it, and the grid holds the position the
// step-by-step loop would have there at every point where anything can read it
// (a callback, or the caller once the search is over). Each level keeps the
// jumps its scan can still find (legal in its pattern, at or after its resume
// point), so that a scan step is a count of trailing zeros and an AND, and the
// dead-end test a bit test.
//
// Two shortcuts leave every result and every state as the step-by-step loop does:
// - A jump after which the next level has no jump and is no solution: that
//   loop applies it, scans the next level in vain, takes it back and clears
//   that level's resume point, with tally counted up and down again. Here the
//   next level's jumps are worked out first, and only its resume point is
//   cleared.
// - A level whose jump just taken back was in direction 5 is left at once, as
//   that loop does; so is one whose scan has nothing left in the pattern,
//   where that loop would scan in vain and then test for one peg, which
//   cannot be, since the level's pattern had a jump.
//
// The callbacks only look: they leave the grid, movetbl and current_move as
// they found them (checked in debug builds).
template <bool apply_all, bool count_tally>
class table_search {
   public:
    table_search(const search_options& o, board_view v, scan_order order)
        : t_(jumps_for(v.layout, order)),
          on_solution_(o.on_solution),
          on_jump_found_(o.on_jump_found),
          pegs_(v.pegs),
          left_(legal_jumps(t_, pegs_) & resume(*here_)) {}

    int16_t run() {
        // A position without a jump is a dead end at level 0.
        if (!left_ && one_peg(pegs_) && stats_only != 0) {
            found_one_ = true;
            if (on_solution_) on_solution_();
        }
        do {
            while (left_) take_next_jump();
        } while (back_up());
        current_move = -1;
        return found_one_ ? 0 : 1;
    }

   private:
    // What a level's scan may find from its resume point; nearly always a
    // fresh one, which may find anything.
    uint64_t resume(const move_struct& e) const {
        return (e.fromx | e.fromy | e.dir) == 0 ? t_.resume[0][0][0]
                                                : resume_jumps(t_, e.fromx, e.fromy, e.dir);
    }

    void apply(const jump_info& j) {
        cells_[j.from] = CELL_EMPTY;
        cells_[j.over] = CELL_EMPTY;
        cells_[j.to] = CELL_PEG;
    }

    void take_back(const jump_info& j) {
        cells_[j.from] = CELL_PEG;
        cells_[j.over] = CELL_PEG;
        cells_[j.to] = CELL_EMPTY;
    }

    // tally follows the jumps applied until the first solution.
    void count(int step) {
        if (count_tally && !found_one_) tally = static_cast<int16_t>(tally + step);
    }

    // The level's next jump: down a level when the position after it has a
    // jump, else a solution or a dead end, tried and left where it is.
    void take_next_jump() {
        const jump_info& j = t_.jump[__builtin_ctzll(left_)];
        // What follows it in the scan: from its cell on, from the next direction.
        left_ &= j.ahead;
        *here_ = j.entry;
        if (on_jump_found_) {
            on_jump_found_();
            assert(read_board_view().pegs == pegs_ && current_move == level_);
        }
        if (!apply_all && found_one_) return;
        uint16_t after = pegs_ ^ j.flip;
        // Fifteen holes allow at most fourteen jumps: here_[1] stays in movetbl.
        move_struct& next = here_[1];
        uint64_t next_left = legal_jumps(t_, after) & resume(next);
        if (next_left) {
            go_down(j, after, next_left);
            return;
        }
        if (one_peg(after) && stats_only != 0) solution(j, after);
        clear_resume_point(next);
    }

    void go_down(const jump_info& j, uint16_t after, uint64_t next_left) {
        apply(j);
        pegs_ = after;
        below_[level_] = frame{left_, &j};
        current_move = static_cast<int16_t>(++level_);
        ++here_;
        left_ = next_left;
        count(+1);
    }

    // The jump is applied, the solution action runs there, and the jump is taken back.
    void solution(const jump_info& j, uint16_t after) {
        apply(j);
        current_move = static_cast<int16_t>(level_ + 1);
        count(+1);
        found_one_ = true;
        if (on_solution_) {
            on_solution_();
            assert(read_board_view().pegs == after && current_move == level_ + 1);
        }
        (void)after;
        current_move = static_cast<int16_t>(level_);
        take_back(j);
    }

    // Back up as moveback does, as far as a level with something left; false
    // once level 0 is done.
    bool back_up() {
        do {
            clear_resume_point(*here_);
            if (level_ == 0) return false;
            count(-1);
            current_move = static_cast<int16_t>(--level_);
            --here_;
            const frame& f = below_[level_];
            take_back(*f.jump);
            pegs_ ^= f.jump->flip;
            left_ = f.left;
        } while (!left_);
        return true;
    }

    const jump_table& t_;
    void (*const on_solution_)();
    void (*const on_jump_found_)();
    char* const cells_ = reinterpret_cast<char*>(board);
    uint16_t pegs_;
    // The level is kept here and written to current_move at every change;
    // here_ is its movetbl entry.
    int level_ = 0;
    move_struct* here_ = movetbl;
    uint64_t left_;
    // Of each level below: the jump applied there and what its scan has left.
    struct frame {
        uint64_t left;
        const jump_info* jump;
    } below_[STACK_SIZE];
    bool found_one_ = false;  // yes == 0
};

}  // namespace

int16_t search_with_tables(const search_options& o) {
    assert(o.next == nextmove || o.next == nextmovepatch1);
    current_move = 0;
    board_view v = read_board_view();
    assert(v.layout != LAYOUT_OTHER);
    if (v.layout == LAYOUT_OTHER) {
        // Not a board the game or the tool can set up: nothing to search.
        clear_resume_point(movetbl[0]);
        current_move = -1;
        return 1;
    }
    scan_order order = o.next == nextmovepatch1 ? SCAN_COLUMNS : SCAN_ROWS;
    if (o.apply_all)
        return o.count_tally ? table_search<true, true>(o, v, order).run()
                             : table_search<true, false>(o, v, order).run();
    return o.count_tally ? table_search<false, true>(o, v, order).run()
                         : table_search<false, false>(o, v, order).run();
}

int16_t (*run_search)(const search_options& options) = search_with_tables;
