// The depth-first move search shared by every question the solver answers.
//
// The path is an explicit stack (movetbl) rather than recursion; jumps are
// applied to and taken back from `board` in place. A level that resumes keeps
// the direction it reached as the starting direction for every later cell, so
// the search is narrow on purpose: it can miss a solution, never invent one.
//
// Each scan step is taken from the jump tables over the board's 15-bit peg
// pattern (solver/jump_tables.h). The searches run on a grid holding the
// triangle or the rotated board, which is all the game and the tool ever put
// there.
#pragma once

#include <cstdint>

#include "state/game_state.h"

// The three searches a query or the full solve runs in turn, each only when
// the ones before it found nothing: row order on the position, column order
// on the position, column order on the rotated board.
enum : int16_t { SEARCH_NONE = 0, SEARCH_ROW_ORDER, SEARCH_COLUMN_ORDER, SEARCH_ROTATED };

void init_movetbl();
int8_t nextmove();        // resumes the current level in row order
int8_t nextmovepatch1();  // resumes the current level in column order

// The search loop every search shares: sets current_move = 0 and searches the
// position on `board` until current_move is -1, leaving `board` as it found it
// and the resume points it used cleared. next is nextmove or nextmovepatch1,
// the scan order. With apply_all the
// search applies every jump (the full solve), otherwise only until the first
// solution (the queries). on_solution runs at each solution; on_jump_found at
// every jump the scan finds; both may read any state but must leave `board`
// alone, since the search applies and takes back its jumps itself. count_tally makes it count `tally` as the
// full solve does. Returns the found flag `yes`: 0 once a solution was found.
// Callers name what they set (designated initialisers); the rest stays off.
struct search_options {
    int8_t (*next)() = nullptr;
    bool apply_all = false;
    bool count_tally = false;
    void (*on_solution)() = nullptr;
    void (*on_jump_found)() = nullptr;
};
int16_t search_with_tables(const search_options& options);
// The search every question runs: search_with_tables. The tests and the
// benchmark point it at the grid scan they keep as their reference, to
// compare the two.
extern int16_t (*run_search)(const search_options& options);
